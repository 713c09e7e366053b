/*
 * Builds the simulated channel's preferences and the name of its test user. FromSettings starts
 * from a default-constructed object and lays the settings over it, so a setting that is absent
 * leaves its field as initialised. The test user name is not a setting: it is composed at the
 * first request and kept in the object.
 */
#include "game/sdk/platform/SdkPreference.h"

#include <fmt/format.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/Settings.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"

SdkPreference SdkPreference::FromSettings() {
    using engine::Settings;
    SdkPreference preference;
    // Pairs each setting key with a pointer to the bool member it overrides, so one loop serves
    // them all; a new switch needs just a row here and a field in the struct.
    const std::pair<const char*, bool SdkPreference::*> switches[] = {
        {"sdk-video-ready", &SdkPreference::IsVideoReady},
        {"sdk-inters-ready", &SdkPreference::IsIntersReady},
        {"sdk-banner-ready", &SdkPreference::IsBannerReady},
        {"sdk-big-native-ready", &SdkPreference::IsBigNativeReady},
        {"sdk-float-icon-ready", &SdkPreference::IsFloatIconReady},
        {"sdk-init-result", &SdkPreference::InitResult},
        {"sdk-login-result", &SdkPreference::LoginResult},
        {"sdk-video-result", &SdkPreference::VideoResult},
        {"sdk-inters-result", &SdkPreference::IntersResult},
        {"sdk-pay-success", &SdkPreference::PaySuccess},
        {"sdk-gift-result", &SdkPreference::GiftResult},
        {"sdk-support-exit", &SdkPreference::IsSupportExit},
        {"sdk-special-switch", &SdkPreference::SpecialGameSwitch},
    };
    // The field's own current value is passed as the fallback, which keeps the defaults in the
    // struct's initialisers alone.
    for (const auto& [key, field] : switches) preference.*field = Settings::GetBool(key, preference.*field);
    preference.SimulateDelay = Settings::GetFloat("sdk-answer-delay", preference.SimulateDelay);
    // Presence alone turns the delay on, so a value of 0 still counts as given.
    preference.IsPayDelay = Settings::Has("sdk-pay-delay");
    preference.PayDelay = Settings::GetFloat("sdk-pay-delay", preference.PayDelay);
    preference.VideoLength = Settings::GetFloat("sdk-video-length", preference.VideoLength);
    preference.channelName =
        static_cast<ChannelName>(Settings::GetInt("sdk-channel-name", static_cast<int>(preference.channelName)));
    return preference;
}

const std::string& SdkPreference::GetPlatformTestUserName() {
    // Composed once, because the time in it would make each call return another name. At 07:08:09
    // UTC the name ends in 07080909.
    if (TestUserName.empty()) {
        const engine::DateTime now = engine::DateTime::UtcNow();
        // "ssss" writes the seconds twice.
        TestUserName = fmt::format("test_dev_{0}_{1:04}{2:02}{3:02}{4:02}{5:02}{6:02}{6:02}",
                                   DeviceUniqueIdentifier::Get(), now.Year(), now.Month(), now.Day(), now.Hour(),
                                   now.Minute(), now.Second());
    }
    return TestUserName;
}
