#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/sdk/results/ActionHandler.h"
#include "game/sdk/platform/AndroidOndraPlayerInstance.h"
#include "game/sdk/channels/BaseSdk.h"
#include "game/sdk/platform/KelSDK.h"

// The default channel: turns the facade's requests into calls on the publisher's SDK and the publisher's
// callbacks into the facade's callbacks and the listener bundle's results. Analytics events leave through
// the player activity's "ReportEvent". Operations not overridden here are the channel base's defaults.
class KelSdk : public BaseSdk {
public:
    static constexpr const char* PENDING_PAY_KEY = "KEL_SDK_PENDING_PAY_KEY";

    KelSdk();

    // Succeeds at once, without waiting for the publisher: start-up never waits on it.
    void InitSdk(SdkAction success, SdkAction fail) override;
    // Answers when the publisher reports the login; a publisher silent for the setting "sdk-login-timeout"
    // seconds of real time (15 by default) fails it.
    void Login(SdkAction success, SdkAction fail) override;
    void ShowVideo(const std::string& sceneName, SdkAction success, SdkAction fail) override;
    bool HasVideo() override;
    bool HasInters() override;
    void ShowInters(const std::string& scene, SdkAction onClose) override;
    void ShowBanner(BannerType arg) override;
    void HideBanner() override;
    bool HasBigNative() override;
    void HideBigNative() override;
    void ShowBigNative(const std::string& scene) override;
    void ShowFloatIconAd(float posX, float posY) override;
    void HideFloatIcon() override;
    bool IsSupportExitRetention() override;
    void PopUpExitRetention() override;
    bool HasExit() override;
    void Exit() override;
    ChannelName GetChannelName() override;
    bool HasGameCounsel() override;
    // Remembered as requested until its result arrives, across restarts.
    void Pay(std::int32_t price, const std::string& productId, const std::string& productName,
             const std::string& productDesc) override;
    void Gift(const std::string& giftCode) override;
    bool CanGift() override;
    void TrackUserProperty(const KVItems& items) override;
    void Track(const std::string& eventName, const KVItems& items, EventLevel level) override;
    bool HasMoreGame() override;
    void OpenMoreGame() override;
    bool GetSpecialGameSwitch() override;

    void OnLoginResult(bool result);
    void OnLoginOut();
    // Code 0 paid (delivery confirmed to the publisher once the game has recorded the order), 1 failed,
    // anything else dropped. An order the game has already is confirmed again and changes nothing else; a
    // result for a product with no request outstanding is refused and logged.
    void OnPayCallback(std::int32_t code, const std::string& productId, const std::string& orderId);
    // Success exactly when `msg` is "success".
    void OnGiftCallBack(std::int32_t propNumber, const std::string& propType, const std::optional<std::string>& msg);

    KelSDK& publisher() { return _publisher; }

protected:
    void OnCreate() override;

private:
    std::vector<std::string> PendingPays() const;
    bool IsPending(const std::string& productId) const;
    void RemovePending(const std::string& productId);

    ActionHandler<> _loginSuccess;
    ActionHandler<> _loginFail;
    // Counts logins and their answers, so a time-out fails only the login it was started for.
    std::shared_ptr<int> _loginAttempt = std::make_shared<int>(0);
    std::unique_ptr<AndroidOndraPlayerInstance> _ondraPlayerJava;
    KelSDK _publisher;
};
