#pragma once

#include <string>

// The distribution channel a build is made for. There is no member 0.
enum class AppChannel : int {
    Kel = 1,
    Google = 2,
    IOSInland = 3,
    IOSOverseas = 4,
    ByteDanceMiniGame = 5,
    Test = 6,
    WeChat = 7,
    ByteDanceMiniGameIOS = 8,
    OppoMini = 9,
    VivoMini = 10,
    QRTGoogle = 11,
    WeChat_Ptz = 12,
    Vivo_Ptz = 13,
    Oppo_Ptz = 14,
    WeChat_VSDK = 15,
    Vivo_VSDK = 16,
    Oppo_VSDK = 17,
    Douyin_VSDK_Android = 18,
    Douyin_VSDK_IOS = 19,
    IOS_WKRB_China = 20,
    IOS_WKRB_Sea = 21,
    Android_Light = 22,
    Kuaishou_VSDK_Android = 23,
    Huawei_VSDK = 24,
    Bilibili_VSDK = 25,
    Kuaishou_VSDK = 26,
};

// The member name ("Kel"); the number for a value without a member.
std::string ToString(AppChannel channel);
// One of the channels above (a number read from content may be none).
bool IsKnown(AppChannel channel);
