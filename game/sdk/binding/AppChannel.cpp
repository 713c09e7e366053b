/*
 * Checks channel numbers and turns them into text. Both functions rest on the member values
 * running from 1 to 26 without a gap, since the name table is addressed by position.
 */
#include "game/sdk/binding/AppChannel.h"

#include <array>

namespace {

// The order must follow the member values: Kel, 1, sits at index 0 and Kuaishou_VSDK, 26, at index
// 25.
constexpr std::array<const char*, 26> names = {
    "Kel",           "Google",          "IOSInland",      "IOSOverseas",           "ByteDanceMiniGame",
    "Test",          "WeChat",          "ByteDanceMiniGameIOS", "OppoMini",      "VivoMini",
    "QRTGoogle",     "WeChat_Ptz",      "Vivo_Ptz",       "Oppo_Ptz",              "WeChat_VSDK",
    "Vivo_VSDK",     "Oppo_VSDK",       "Douyin_VSDK_Android", "Douyin_VSDK_IOS",  "IOS_WKRB_China",
    "IOS_WKRB_Sea",  "Android_Light",   "Kuaishou_VSDK_Android", "Huawei_VSDK",    "Bilibili_VSDK",
    "Kuaishou_VSDK",
};

}  // namespace

bool IsKnown(AppChannel channel) {
    const int value = static_cast<int>(channel);
    return value >= 1 && value <= static_cast<int>(names.size());
}

std::string ToString(AppChannel channel) {
    if (IsKnown(channel)) return names[static_cast<std::size_t>(static_cast<int>(channel) - 1)];
    return std::to_string(static_cast<int>(channel));
}
