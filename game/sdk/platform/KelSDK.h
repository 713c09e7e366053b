#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/sdk/binding/ChannelName.h"
#include "game/sdk/platform/SdkPreference.h"

// What a purchase request hands the publisher.
struct KELPayParams {
    std::string productId;
    std::string productName;
    std::string productDesc;
    std::int32_t price = 0;
};

// The player data submitted after a login.
struct KELUserExtraData {
    std::int32_t dataType = 0;
    std::string roleID;
    std::string roleName;
    std::string roleLevel;
    std::int32_t serverID = 0;
    std::string serverName;
    std::int32_t moneyNum = 0;
    std::string vip;
    std::int32_t roleGender = 0;
    std::string professionID;
    std::string professionName;
    std::string power;
    std::string partyID;
    std::string partyName;
};

// The callbacks the game installs on the publisher. A missing one is skipped.
struct KELSDKCallback {
    std::function<void(const std::string& msg)> OnLoginSuccess;
    std::function<void()> OnLoginFail;
    std::function<void()> OnInitSDKSuccessful;
    std::function<void()> OnInitSDKFail;
    std::function<void()> OnSwitchAccount;
    std::function<void()> OnLoginOut;
    std::function<void(std::int32_t propNumber, const std::string& propType, const std::optional<std::string>& msg)>
        OnRedeemResult;
    std::function<void(std::int32_t code, const std::string& productId, const std::string& orderId)> OnPayResult;
};

// The four events of one advert the publisher reports.
struct KELAdCallbacks {
    std::function<void()> onAdShowSuccess;
    std::function<void()> onAdShowFailed;
    std::function<void()> onAdClicked;
    std::function<void()> OnAdClosed;
};

// The publisher's SDK as this platform provides it: a stand-in that answers every call the default channel
// makes, on the main thread and never inside the call, after the delays and with the results of its
// SdkPreference. A purchase answers code 0 (paid) or 1 (failed) with a new order id; a paid order whose
// delivery is not confirmed is kept and reported again after the next initialisation, as a real one does.
// Where a player can see it (PublisherDialog), a purchase waits for the player's confirmation or cancellation
// and a ready rewarded video plays its length, skippable as a failure; elsewhere the settings answer.
class KelSDK {
public:
    explicit KelSDK(SdkPreference preference = SdkPreference::FromSettings());
    ~KelSDK();
    KelSDK(const KelSDK&) = delete;
    KelSDK& operator=(const KelSDK&) = delete;

    // Installs the callbacks; the publisher then reports its own initialisation through them.
    void SetCallback(KELSDKCallback callback);
    const KELSDKCallback& Callback() const;

    void Login();
    void ShowReward(std::function<void()> success, std::function<void()> fail, KELAdCallbacks events);
    bool IsVideoFlag() const;
    bool IsInterFlag() const;
    void ShowInters(KELAdCallbacks events);
    // `msg` is the position: "0" bottom, "1" top.
    void ShowBanner(const std::string& msg, KELAdCallbacks events);
    void HidenBanner();
    bool IsBigNativeFlag() const;
    void ShowBigNative(KELAdCallbacks events);
    void HidenBigNative();
    void ShowFloatIcon(float x, float y, KELAdCallbacks events);
    void HidenFloatIcon();
    bool isSupportExit() const;
    // The publisher's exit: the game ends.
    void Exit();
    ChannelName RequestChannelValue() const;
    void Pay(const KELPayParams& params);
    void SetPropDeliveredComplete(const std::string& orderId);
    void GetGift(const std::string& giftCode);
    void submitExtraData(const KELUserExtraData& data);
    void OpenMoreGame();
    bool getCustomSwitch() const;
    void setUserProperty(const std::string& json);

    SdkPreference& preference();
    // What the publisher was told, for whoever checks the bridge.
    const std::vector<std::string>& deliveredOrders() const;
    const std::optional<KELUserExtraData>& submittedData() const;
    // The banner's position text while one is shown.
    const std::optional<std::string>& shownBanner() const;

private:
    struct State;
    static void ReportPurchase(State& s, const std::string& productId, bool paid);
    // Runs `answer` after `seconds` of real time, unless this publisher is gone by then.
    void Later(float seconds, std::function<void(State&)> answer);

    std::shared_ptr<State> state_;
};
