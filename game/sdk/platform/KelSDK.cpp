/*
 * Requests with an outcome go through Later, which waits in real time and then runs an answer
 * against the shared State. Purchases end in ReportPurchase, which stores a paid order before
 * telling the game; SetPropDeliveredComplete removes it, and SetCallback replays whatever is left.
 * Results that travel through the installed callbacks are dropped when none is set, so SetCallback
 * belongs before Login, Pay and GetGift.
 */
#include "game/sdk/platform/KelSDK.h"

#include <random>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Awaitables.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/JsonText.h"
#include "engine/storage/Prefs.h"
#include "game/sdk/platform/PublisherDialog.h"
#include "game/sdk/services/AnalyticsSink.h"
#include "game/sdk/facade/VeltoSdk.h"

// Everything a delayed answer may touch lives here rather than in KelSDK, so that an answer can
// hold a weak pointer to it and notice when the owner has gone.
struct KelSDK::State {
    // Lets code that receives only a State& make a weak pointer for later use. It must stay weak,
    // since a shared pointer to itself would keep the state alive for ever.
    std::weak_ptr<State> self;
    SdkPreference preference;
    KELSDKCallback callback;
    std::vector<std::string> deliveredOrders;
    std::optional<KELUserExtraData> submittedData;
    std::optional<std::string> shownBanner;
};

namespace {

// Both arguments are taken by value so that they live in the coroutine across the wait.
engine::Task<> AfterRealSeconds(float seconds, std::function<void()> work) {
    co_await engine::WaitForSecondsRealtime(seconds);
    work();
}

void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

// Paid orders whose delivery the game has not confirmed, as the publisher keeps them between runs: a JSON
// object of order id to product id.
constexpr const char* UnconfirmedKey = "KEL_SDK_UNCONFIRMED_ORDERS";

// Text that does not parse, or parses to something other than an object, counts as no orders, so
// callers can index and erase without checking.
nlohmann::ordered_json Unconfirmed() {
    std::string error;
    const auto orders =
        engine::JsonText::TryParse<nlohmann::ordered_json>(engine::PlayerPrefs::GetString(UnconfirmedKey), error);
    return orders && orders->is_object() ? *orders : nlohmann::ordered_json::object();
}

void StoreUnconfirmed(const nlohmann::ordered_json& orders) {
    engine::PlayerPrefs::SetString(UnconfirmedKey, orders.dump());
}

// Unique across runs: the game remembers the orders it has granted.
std::string NewOrderId() {
    static std::mt19937_64 random{std::random_device{}()};
    // The id is the prefix, the current ticks in decimal and eight hexadecimal digits from the low
    // 32 bits of a random number, which tells apart two orders made in the same tick.
    return fmt::format("KEL{0}{1:08x}", engine::DateTime::UtcNow().Ticks(), static_cast<std::uint32_t>(random()));
}

}  // namespace

KelSDK::KelSDK(SdkPreference preference) : state_(std::make_shared<State>()) {
    state_->self = state_;
    state_->preference = std::move(preference);
}

KelSDK::~KelSDK() = default;

void KelSDK::Later(float seconds, std::function<void(State&)> answer) {
    // The weak pointer keeps a pending answer from prolonging the state's life; locking it holds
    // the state for the whole answer, even if a callback destroys the publisher meanwhile.
    AfterRealSeconds(seconds, [weak = std::weak_ptr<State>(state_), answer = std::move(answer)] {
        if (std::shared_ptr<State> state = weak.lock()) answer(*state);
    });
}

void KelSDK::SetCallback(KELSDKCallback callback) {
    state_->callback = std::move(callback);
    // The delay is read now, but InitResult and the callbacks are read when the answer runs, so a
    // change to the preferences in between still counts.
    Later(state_->preference.SimulateDelay, [](State& s) {
        Run(s.preference.InitResult ? s.callback.OnInitSDKSuccessful : s.callback.OnInitSDKFail);
        if (!s.preference.InitResult || !s.callback.OnPayResult) return;
        // Paid orders never confirmed are reported again, as a real publisher does after a restart.
        const nlohmann::ordered_json orders = Unconfirmed();
        // The loop runs over its own copy: OnPayResult may confirm an order at once through
        // SetPropDeliveredComplete, which rewrites the stored object.
        for (const auto& [orderId, productId] : orders.items()) {
            if (productId.is_string()) s.callback.OnPayResult(0, productId.get<std::string>(), orderId);
        }
    });
}

const KELSDKCallback& KelSDK::Callback() const { return state_->callback; }

void KelSDK::Login() {
    Later(state_->preference.SimulateDelay, [](State& s) {
        if (!s.preference.LoginResult) return Run(s.callback.OnLoginFail);
        if (s.callback.OnLoginSuccess) s.callback.OnLoginSuccess(s.preference.GetPlatformTestUserName());
    });
}

void KelSDK::ShowReward(std::function<void()> success, std::function<void()> fail, KELAdCallbacks events) {
    Later(state_->preference.SimulateDelay, [success, fail, events](State& s) {
        // A video that is not ready fails in either mode. VideoResult matters only where no dialog
        // can be shown; otherwise the viewer decides by watching or skipping.
        if (!s.preference.IsVideoReady || (!PublisherDialog::CanAsk() && !s.preference.VideoResult)) {
            Run(events.onAdShowFailed);
            return Run(fail);
        }
        Run(events.onAdShowSuccess);
        if (PublisherDialog::CanAsk()) {
            // The reward outcome comes before the close event, so a listener to OnAdClosed already
            // finds it settled. The branch without a dialog keeps the same order.
            return PublisherDialog::Instance()->PlayVideo(s.preference.VideoLength, [success, fail, events](bool watched) {
                Run(watched ? success : fail);
                Run(events.OnAdClosed);
            });
        }
        Run(success);
        Run(events.OnAdClosed);
    });
}

bool KelSDK::IsVideoFlag() const { return state_->preference.IsVideoReady; }

bool KelSDK::IsInterFlag() const { return state_->preference.IsIntersReady; }

void KelSDK::ShowInters(KELAdCallbacks events) {
    Later(state_->preference.SimulateDelay, [events](State& s) {
        // Shown or not, the interstitial ends with its close, so whoever waits for it goes on.
        Run(s.preference.IsIntersReady && s.preference.IntersResult ? events.onAdShowSuccess : events.onAdShowFailed);
        Run(events.OnAdClosed);
    });
}

void KelSDK::ShowBanner(const std::string& msg, KELAdCallbacks events) {
    Later(state_->preference.SimulateDelay, [msg, events](State& s) {
        // A banner that is not ready leaves the recorded one untouched.
        if (!s.preference.IsBannerReady) return Run(events.onAdShowFailed);
        s.shownBanner = msg;
        Run(events.onAdShowSuccess);
    });
}

void KelSDK::HidenBanner() { state_->shownBanner.reset(); }

bool KelSDK::IsBigNativeFlag() const { return state_->preference.IsBigNativeReady; }

void KelSDK::ShowBigNative(KELAdCallbacks events) {
    Later(state_->preference.SimulateDelay, [events](State& s) {
        Run(s.preference.IsBigNativeReady ? events.onAdShowSuccess : events.onAdShowFailed);
    });
}

void KelSDK::HidenBigNative() {}

void KelSDK::ShowFloatIcon(float, float, KELAdCallbacks events) {
    Later(state_->preference.SimulateDelay, [events](State& s) {
        Run(s.preference.IsFloatIconReady ? events.onAdShowSuccess : events.onAdShowFailed);
    });
}

void KelSDK::HidenFloatIcon() {}

bool KelSDK::isSupportExit() const { return state_->preference.IsSupportExit; }

void KelSDK::Exit() { engine::Application::Quit(); }

ChannelName KelSDK::RequestChannelValue() const { return state_->preference.channelName; }

void KelSDK::Pay(const KELPayParams& params) {
    const SdkPreference& preference = state_->preference;
    if (PublisherDialog::CanAsk()) {
        // With a dialog the player's choice decides, so PaySuccess and the longer PayDelay are not
        // consulted here.
        Later(preference.SimulateDelay, [params](State& s) {
            PublisherDialog::Instance()->AskPurchase(
                params.productName, params.productDesc,
                [weak = std::weak_ptr<State>(s.self), productId = params.productId](bool paid) {
                    // The dialog can stay open long after this answer has returned, so it holds
                    // the state weakly and a choice made after the publisher is gone reports
                    // nothing.
                    if (std::shared_ptr<State> state = weak.lock()) ReportPurchase(*state, productId, paid);
                });
        });
        return;
    }
    // The product id is copied because params may no longer exist when the answer runs.
    Later(preference.IsPayDelay ? preference.PayDelay : preference.SimulateDelay,
          [productId = params.productId](State& s) { ReportPurchase(s, productId, s.preference.PaySuccess); });
}

void KelSDK::ReportPurchase(State& s, const std::string& productId, bool paid) {
    const std::string orderId = NewOrderId();
    if (paid) {
        // The paid order is stored before the callback runs: the game may confirm delivery inside
        // OnPayResult, and the confirmation must find the order to remove it. A failed purchase
        // also gets an id but is not stored.
        nlohmann::ordered_json orders = Unconfirmed();
        orders[orderId] = productId;
        StoreUnconfirmed(orders);
    }
    if (s.callback.OnPayResult) s.callback.OnPayResult(paid ? 0 : 1, productId, orderId);
}

void KelSDK::SetPropDeliveredComplete(const std::string& orderId) {
    state_->deliveredOrders.push_back(orderId);
    nlohmann::ordered_json orders = Unconfirmed();
    // Confirming an unknown or already confirmed id erases nothing and skips the write, though the
    // id is still added to deliveredOrders.
    if (orders.erase(orderId) > 0) StoreUnconfirmed(orders);
}

// The gift code is ignored; the preferences alone set the count, the product and the message.
void KelSDK::GetGift(const std::string&) {
    Later(state_->preference.SimulateDelay, [](State& s) {
        if (s.callback.OnRedeemResult) {
            s.callback.OnRedeemResult(s.preference.GiftCount, s.preference.GiftProductName,
                                      s.preference.GiftResult ? "success" : "fail");
        }
    });
}

void KelSDK::submitExtraData(const KELUserExtraData& data) { state_->submittedData = data; }

void KelSDK::OpenMoreGame() { VeltoSdk::Log("[KelSDK] OpenMoreGame"); }

bool KelSDK::getCustomSwitch() const { return state_->preference.SpecialGameSwitch; }

void KelSDK::setUserProperty(const std::string& json) { AnalyticsSink::WriteUserProperties(json); }

// The reference is mutable: changes apply to later requests, and also to pending answers that read
// the preferences when they run.
SdkPreference& KelSDK::preference() { return state_->preference; }

const std::vector<std::string>& KelSDK::deliveredOrders() const { return state_->deliveredOrders; }

const std::optional<KELUserExtraData>& KelSDK::submittedData() const { return state_->submittedData; }

const std::optional<std::string>& KelSDK::shownBanner() const { return state_->shownBanner; }
