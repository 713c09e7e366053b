#include "game/sdk/binding/AppConfigAsset.h"

#include <memory>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

SR_FIELDS(AppConfigAsset, CHANNEL, VERSION, BUILD_TYPE, BUILD_DATE_TIME, BYTE_DANCE_ANDROID_CHANNEL_ID,
          DOUYIN_VSDK_CHANNEL_ID, KUAISHOU_VSDK_CHANNEL_ID, KUAISHOU_APP_ID, KUAISHOU_GE_IS_ON,
          KUAISHOU_GE_ACCESS_TOKEN, KUAISHOU_GE_VERSION, BYTE_DANCE_GE_IS_ON, BYTE_DANCE_GE_ACCESS_TOKEN,
          BYTE_DANCE_GE_AES_KEY, BYTE_DANCE_GE_VERSION, HUAWEI_VSDK_CHANNEL_ID, HUAWEI_VSDK_VERSION_NAME,
          HUAWEI_APP_ID, HUAWEI_KUAIGAME_GE_ACCESS_TOKEN, HUAWEI_KUAIGAME_GE_VERSION, HUAWEI_KUAIGAME_GE_IS_ON,
          WX_VSDK_CHANNEL_ID, VIVO_VSDK_CHANNEL_ID, OPPO_VSDK_CHANNEL_ID, BILIBILI_VSDK_CHANNEL_ID,
          BILIBILI_GE_ACCESS_TOKEN, BILIBILI_GE_VERSION, BILIBILI_GE_IS_ON)

namespace {

// Stands in for a missing asset for the rest of the run, so the error is printed once, not on every read.
std::unique_ptr<AppConfigAsset>& FallbackAsset() {
    static std::unique_ptr<AppConfigAsset> fallback;
    return fallback;
}

const bool resetRegistered = (engine::Runtime::OnReset([] { FallbackAsset().reset(); }), true);

}  // namespace

AppConfigAsset::~AppConfigAsset() = default;

engine::Ref<AppConfigAsset> AppConfigAsset::Instance() {
    if (std::unique_ptr<AppConfigAsset>& fallback = FallbackAsset()) return engine::Ref<AppConfigAsset>(fallback.get());
    // Loaded on every read: the resource cache answers repeats, and a test that unloads it gets it anew.
    if (engine::Ref<AppConfigAsset> loaded = engine::Resources::Load<AppConfigAsset>(ResourcePath)) return loaded;
    engine::Log::ErrorF("[VeltoSdk] no build configuration {0}, using the defaults", ResourcePath);
    FallbackAsset() = std::make_unique<AppConfigAsset>();
    return engine::Ref<AppConfigAsset>(FallbackAsset().get());
}
