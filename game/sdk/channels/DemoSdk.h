#pragma once

#include "game/sdk/channels/BaseSdk.h"

// The channel of a build whose channel has no binding: initialisation and login succeed at once; everything
// else is the channel base's default.
class DemoSdk : public BaseSdk {
public:
    static void Log(const std::string& content);

    void InitSdk(SdkAction success, SdkAction fail) override;
    void Login(SdkAction success, SdkAction fail) override;
    // Succeeds with two placeholder texts.
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, SdkAction fail) override;

protected:
    void OnCreate() override {}
};
