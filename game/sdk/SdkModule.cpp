/*
 * Makes the SDK's types known by name, in two ways. SdkClassRegistry ties a class name given as
 * text to a C++ class, and SR_TYPE lists the fields of the types that hold configured values. Both
 * must be in place before anything is looked up or loaded through them.
 */
#include "game/sdk/SdkModule.h"

#include "engine/assets/Fields.h"
#include "game/sdk/binding/AppConfigAsset.h"
#include "game/sdk/binding/SdkClassRegistry.h"
#include "game/sdk/channels/KelSdk.h"
#include "game/sdk/performance/AutoPerformanceScoreTest.h"
#include "game/sdk/performance/DynamicResolution.h"
#include "game/sdk/results/VeltoSdkGiftResult.h"
#include "game/sdk/results/VeltoSdkPayResult.h"
#include "game/sdk/services/MyAdsManager.h"

void RegisterSdkModule() {
    // The classes the publisher's answers name.
    SdkClassRegistry::Register<KelSdk>("Velto.KelSdk");
    // The text is the key of the lookup and must match the name in the answer exactly; renaming
    // the C++ class leaves it as it is.
    SdkClassRegistry::Register<VeltoSdkPayResult>("Velto.VeltoSdkPayResult");
    SdkClassRegistry::Register<VeltoSdkGiftResult>("Velto.VeltoSdkGiftResult");
    // The fields are listed by member name, so a renamed or added member has to be changed here
    // too. CHANNEL is the only one marked as required.
    SR_TYPE(AppConfigAsset, CHANNEL, VERSION, BUILD_TYPE, BUILD_DATE_TIME, BYTE_DANCE_ANDROID_CHANNEL_ID,
            DOUYIN_VSDK_CHANNEL_ID, KUAISHOU_VSDK_CHANNEL_ID, KUAISHOU_APP_ID, KUAISHOU_GE_IS_ON,
            KUAISHOU_GE_ACCESS_TOKEN, KUAISHOU_GE_VERSION, BYTE_DANCE_GE_IS_ON, BYTE_DANCE_GE_ACCESS_TOKEN,
            BYTE_DANCE_GE_AES_KEY, BYTE_DANCE_GE_VERSION, HUAWEI_VSDK_CHANNEL_ID, HUAWEI_VSDK_VERSION_NAME,
            HUAWEI_APP_ID, HUAWEI_KUAIGAME_GE_ACCESS_TOKEN, HUAWEI_KUAIGAME_GE_VERSION, HUAWEI_KUAIGAME_GE_IS_ON,
            WX_VSDK_CHANNEL_ID, VIVO_VSDK_CHANNEL_ID, OPPO_VSDK_CHANNEL_ID, BILIBILI_VSDK_CHANNEL_ID,
            BILIBILI_GE_ACCESS_TOKEN, BILIBILI_GE_VERSION, BILIBILI_GE_IS_ON).Required({"CHANNEL"});
    SR_TYPE(AutoPerformanceScoreTest, skipSample, maximumSampleCounter, DrawTimesPerBatch, BatchCountPerFrame,
            FrameTimeMS, DelayFramePerTest, ScoreScale, ScoreAdjust, RunOnStart);
    SR_TYPE(DynamicResolution, maxResolutionWidthScale, maxResolutionHeightScale, minResolutionWidthScale,
            minResolutionHeightScale, scaleWidthIncrement, scaleHeightIncrement);
    SR_TYPE(MyAdsManager, isTestBanner, isTestMode);
}
