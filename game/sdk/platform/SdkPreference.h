#pragma once

#include <string>

#include "game/sdk/binding/ChannelName.h"

// The settings of a simulated channel: which adverts are available, how each simulated request ends and how
// long its answer takes. The initialisers are the defaults; the settings "sdk-…" named in FromSettings
// change them (for a desktop session or a test).
struct SdkPreference {
    bool IsVideoReady = true;
    bool IsIntersReady = true;
    bool IsBannerReady = true;
    bool IsBigNativeReady = true;
    bool IsFloatIconReady = true;

    bool InitResult = true;
    bool LoginResult = true;
    bool VideoResult = true;
    bool IntersResult = true;
    bool PaySuccess = true;
    bool GiftResult = true;
    bool IsSupportExit = true;
    bool SpecialGameSwitch = false;

    float SimulateDelay = 1;  // seconds before a simulated answer
    float PayDelay = 3;       // seconds before a purchase answers, while IsPayDelay is on
    bool IsPayDelay = false;
    float VideoLength = 15;   // seconds a rewarded video plays where the player sees it

    ChannelName channelName = ChannelName::Unknown;
    std::string GiftProductName = "test_gift_product_name";
    int GiftCount = 1;
    std::string TestUserName;

    // The defaults with the settings applied: "sdk-video-ready", "sdk-inters-ready", "sdk-banner-ready",
    // "sdk-big-native-ready", "sdk-float-icon-ready", "sdk-init-result", "sdk-login-result",
    // "sdk-video-result", "sdk-inters-result", "sdk-pay-success", "sdk-gift-result", "sdk-support-exit",
    // "sdk-special-switch" (true/false), "sdk-answer-delay", "sdk-pay-delay" (seconds; giving a pay delay turns
    // it on), "sdk-video-length" (seconds) and "sdk-channel-name" (a sub-channel code).
    static SdkPreference FromSettings();

    // "test_dev_" + the device's unique identifier + "_" + the UTC time "yyyyMMddHHmmssss" (seconds twice),
    // made once.
    const std::string& GetPlatformTestUserName();
};
