#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/sdk/binding/AppChannel.h"
#include "game/sdk/binding/BuildType.h"

// The build configuration: which channel this build is made for, and its identity. The initialisers are those
// of a fresh asset. The per-platform ids, switches, access tokens and key belong to channels this build does
// not contain; the tokens and the key stay empty in content, and nothing reads or prints them.
class AppConfigAsset : public engine::DataAsset {
public:
    ~AppConfigAsset() override;

    static constexpr const char* ResourcePath = "VeltoOndraTool_AppConfig";

    // The loaded asset; a fresh asset's defaults, after one error line, when the build has none.
    static engine::Ref<AppConfigAsset> Instance();

    AppChannel CHANNEL = AppChannel::Kel;
    std::string VERSION = "1.0.0";
    BuildType BUILD_TYPE = BuildType::Release;
    std::string BUILD_DATE_TIME = "230830";
    std::int32_t BYTE_DANCE_ANDROID_CHANNEL_ID = -1;
    std::int32_t DOUYIN_VSDK_CHANNEL_ID = -1;
    std::int32_t KUAISHOU_VSDK_CHANNEL_ID = -1;
    std::string KUAISHOU_APP_ID;
    bool KUAISHOU_GE_IS_ON = true;
    std::string KUAISHOU_GE_ACCESS_TOKEN;
    std::int32_t KUAISHOU_GE_VERSION = 1;
    bool BYTE_DANCE_GE_IS_ON = true;
    std::string BYTE_DANCE_GE_ACCESS_TOKEN;
    std::string BYTE_DANCE_GE_AES_KEY;
    std::int32_t BYTE_DANCE_GE_VERSION = 0;
    std::int32_t HUAWEI_VSDK_CHANNEL_ID = -1;
    std::string HUAWEI_VSDK_VERSION_NAME;
    std::string HUAWEI_APP_ID;
    std::string HUAWEI_KUAIGAME_GE_ACCESS_TOKEN;
    std::int32_t HUAWEI_KUAIGAME_GE_VERSION = 1;
    bool HUAWEI_KUAIGAME_GE_IS_ON = false;
    std::int32_t WX_VSDK_CHANNEL_ID = -1;
    std::int32_t VIVO_VSDK_CHANNEL_ID = -1;
    std::int32_t OPPO_VSDK_CHANNEL_ID = -1;
    std::int32_t BILIBILI_VSDK_CHANNEL_ID = -1;
    std::string BILIBILI_GE_ACCESS_TOKEN;
    std::int32_t BILIBILI_GE_VERSION = 1;
    bool BILIBILI_GE_IS_ON = false;
};
