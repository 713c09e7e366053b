/*
 * Gives read-only access to the build configuration through static getters that hold no state of
 * their own. Each getter asks AppConfigAsset::Instance() again, so a reloaded asset shows up on
 * the next read, and a missing one yields the asset's initial values instead of a null pointer. A
 * field added to the asset cannot be read through this class until it gets a getter.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/sdk/binding/AppConfigAsset.h"

// The build configuration field by field, each read from AppConfigAsset::Instance(). The access tokens and the
// key have no accessor: no code of this build may read them.
class AppConfig {
public:
    // The value comes from content and may match no member, so check it with IsKnown before using
    // it as an index.
    static AppChannel CHANNEL() { return AppConfigAsset::Instance()->CHANNEL; }
    // Text is returned by value, so the caller's copy stays valid even if the asset is unloaded
    // later.
    static std::string VERSION() { return AppConfigAsset::Instance()->VERSION; }
    static BuildType BUILD_TYPE() { return AppConfigAsset::Instance()->BUILD_TYPE; }
    static std::string BUILD_DATE_TIME() { return AppConfigAsset::Instance()->BUILD_DATE_TIME; }
    // The channel ids start at -1 in a fresh asset, so callers must expect -1 where content sets
    // nothing.
    static std::int32_t BYTE_DANCE_ANDROID_CHANNEL_ID() { return AppConfigAsset::Instance()->BYTE_DANCE_ANDROID_CHANNEL_ID; }
    static std::int32_t DOUYIN_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->DOUYIN_VSDK_CHANNEL_ID; }
    static std::int32_t KUAISHOU_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->KUAISHOU_VSDK_CHANNEL_ID; }
    static std::string KUAISHOU_APP_ID() { return AppConfigAsset::Instance()->KUAISHOU_APP_ID; }
    static bool KUAISHOU_GE_IS_ON() { return AppConfigAsset::Instance()->KUAISHOU_GE_IS_ON; }
    static std::int32_t KUAISHOU_GE_VERSION() { return AppConfigAsset::Instance()->KUAISHOU_GE_VERSION; }
    static bool BYTE_DANCE_GE_IS_ON() { return AppConfigAsset::Instance()->BYTE_DANCE_GE_IS_ON; }
    static std::int32_t BYTE_DANCE_GE_VERSION() { return AppConfigAsset::Instance()->BYTE_DANCE_GE_VERSION; }
    static std::int32_t HUAWEI_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->HUAWEI_VSDK_CHANNEL_ID; }
    static std::string HUAWEI_VSDK_VERSION_NAME() { return AppConfigAsset::Instance()->HUAWEI_VSDK_VERSION_NAME; }
    static std::string HUAWEI_APP_ID() { return AppConfigAsset::Instance()->HUAWEI_APP_ID; }
    static std::int32_t HUAWEI_KUAIGAME_GE_VERSION() { return AppConfigAsset::Instance()->HUAWEI_KUAIGAME_GE_VERSION; }
    static bool HUAWEI_KUAIGAME_GE_IS_ON() { return AppConfigAsset::Instance()->HUAWEI_KUAIGAME_GE_IS_ON; }
    static std::int32_t WX_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->WX_VSDK_CHANNEL_ID; }
    static std::int32_t VIVO_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->VIVO_VSDK_CHANNEL_ID; }
    static std::int32_t OPPO_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->OPPO_VSDK_CHANNEL_ID; }
    static std::int32_t BILIBILI_VSDK_CHANNEL_ID() { return AppConfigAsset::Instance()->BILIBILI_VSDK_CHANNEL_ID; }
    static std::int32_t BILIBILI_GE_VERSION() { return AppConfigAsset::Instance()->BILIBILI_GE_VERSION; }
    static bool BILIBILI_GE_IS_ON() { return AppConfigAsset::Instance()->BILIBILI_GE_IS_ON; }
};
