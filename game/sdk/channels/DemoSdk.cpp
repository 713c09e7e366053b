/*
 * Reports initialisation and both kinds of login as successful before the call returns, so failure
 * callbacks stay unnamed and unused, and an empty success callback is skipped.
 */
#include "game/sdk/channels/DemoSdk.h"

#include "game/sdk/facade/VeltoSdk.h"

void DemoSdk::Log(const std::string& content) { VeltoSdk::Log("[DEMO_SDK] " + content); }

void DemoSdk::InitSdk(SdkAction success, SdkAction) {
    Log("InitSdk 直接成功");
    if (success) success();
}

void DemoSdk::Login(SdkAction success, SdkAction) {
    Log("Login 直接成功");
    if (success) success();
}

void DemoSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, SdkAction) {
    Log("Login 直接成功");
    if (success) success("demo_token", "demo_uid");
}
