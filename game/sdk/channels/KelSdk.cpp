/*
 * Connects the game to a publisher SDK: requests go to _publisher, and its answers return through
 * the callbacks that OnCreate sets, so OnCreate must run first. Login stores two handlers and
 * starts a time-out, and OnLoginResult settles the attempt whichever answer comes first. Pay adds
 * the product to a stored list of open requests, which OnPayCallback checks together with
 * PurchaseLedger to refuse, repeat, keep or finish a payment. Ads report their events to the
 * shared handlers of VeltoADListener.
 */
#include "game/sdk/channels/KelSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/sdk/services/AnalyticsSink.h"
#include "game/sdk/results/BaskSdkListener.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"
#include "game/sdk/services/PurchaseLedger.h"
#include "game/sdk/binding/SdkClassRegistry.h"
#include "game/sdk/results/VeltoADListener.h"
#include "game/sdk/facade/VeltoSdk.h"

namespace {

void Log(const std::string& line) { VeltoSdk::Log(line); }

// The lambdas hold a reference to the handler, not a copy, so it must outlive every ad event still
// to come. The four entries go by position: shown, show failed, clicked, closed.
KELAdCallbacks InvokersOf(ADResultHandler& handler) {
    return {[&handler] { handler.InvokeOnShowSuccess(); }, [&handler] { handler.InvokeOnShowFail(); },
            [&handler] { handler.InvokeOnAdClicked(); }, [&handler] { handler.InvokeOnAdClosed(); }};
}

// Writes `flag` as "True" or "False" into `line` (at its "{0}") to the SDK log and returns it.
bool Logged(std::string_view line, bool flag) {
    // The format text is a parameter and not a constant, so fmt::runtime is needed. A malformed
    // placeholder is then found at run time, where fmt throws.
    Log(fmt::format(fmt::runtime(line), flag ? "True" : "False"));
    return flag;
}

// Runs `timeOut` after `seconds` of real time unless `attempts` has moved past `attempt` or is gone.
engine::Task<> FailAfter(float seconds, std::weak_ptr<int> attempts, int attempt, std::function<void()> timeOut) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // The counter's owner may have gone during the wait. Locking then gives null and timeOut,
    // which holds a plain pointer to the KelSdk, is not run. Holding only a weak pointer while
    // waiting keeps this task from extending the counter's life.
    const std::shared_ptr<int> current = attempts.lock();
    if (current && *current == attempt) timeOut();
}

}  // namespace

KelSdk::KelSdk() = default;

void KelSdk::OnCreate() {
    engine::Log::Info("[KelSdk] OnCreate...");
    _ondraPlayerJava = std::make_unique<AndroidOndraPlayerInstance>();
    // Most of these callbacks capture this, so the object must still exist whenever the publisher
    // calls one of them.
    KELSDKCallback callback;
    callback.OnLoginSuccess = [this](const std::string&) {
        engine::Log::Info("登录成功,进入游戏...");
        engine::Log::Info("Login successful, enter the game...");
        OnLoginResult(true);
    };
    callback.OnLoginFail = [this] {
        engine::Log::Error("登录失败！");
        engine::Log::Error("Login failed!");
        OnLoginResult(false);
    };
    callback.OnInitSDKSuccessful = [] {
        engine::Log::Info("初始化成功，登录游戏");
        engine::Log::Info("SDK Initialization succeeded. Login to the game");
    };
    callback.OnInitSDKFail = [] {
        engine::Log::Error("SDK初始化失败！");
        engine::Log::Error("SDK initialization failed!");
    };
    callback.OnSwitchAccount = [this] {
        engine::Log::Error("切换账号成功！");
        engine::Log::Error("Account switching succeeded");
        // A switched account takes the path of a successful login, including the role data sent to
        // the publisher.
        OnLoginResult(true);
    };
    callback.OnLoginOut = [this] {
        engine::Log::Error("登出账号成功！");
        engine::Log::Error("Account logout succeeded");
        OnLoginOut();
    };
    callback.OnRedeemResult = [this](std::int32_t propNumber, const std::string& propType,
                                     const std::optional<std::string>& msg) { OnGiftCallBack(propNumber, propType, msg); };
    callback.OnPayResult = [this](std::int32_t code, const std::string& productId, const std::string& orderId) {
        OnPayCallback(code, productId, orderId);
    };
    _publisher.SetCallback(std::move(callback));
    engine::Log::Info("[KelSdk] OnCreate Done!");
}

void KelSdk::InitSdk(SdkAction success, SdkAction) {
    Log("[KelSdk] InitSdk 成功");
    // Success is reported at once. The publisher's own initialisation result arrives separately
    // through the callbacks above and is only logged.
    if (success) success();
}

void KelSdk::Login(SdkAction success, SdkAction fail) {
    Log("[KelSdk] Login...");
    // Both handlers are stored before the publisher is asked, because its answer could arrive
    // during the call. A second Login replaces the handlers of the first.
    _loginSuccess = ActionHandler<>(std::move(success));
    _loginFail = ActionHandler<>(std::move(fail));
    const float seconds = engine::Settings::GetFloat("sdk-login-timeout", 15);
    // The raised counter is this attempt's number. If it goes from 4 to 5, the task times out only
    // while the counter still reads 5; an answer or a newer Login makes it 6 and the old timer
    // does nothing.
    FailAfter(seconds, _loginAttempt, ++*_loginAttempt, [this, seconds] {
        engine::Log::ErrorF("[KelSdk] Login timed out: the publisher did not answer within {0} s", seconds);
        OnLoginResult(false);
    });
    _publisher.Login();
}

void KelSdk::OnLoginResult(bool result) {
    ++*_loginAttempt;  // the answer came: no time-out for this login
    if (!result) {
        _loginFail.Invoke(true);
        // The attempt is settled, so the handler for the opposite outcome is dropped and cannot
        // run for it later.
        _loginSuccess.Clear();
        return;
    }
    _loginSuccess.Invoke(true);
    // The success handler has already run when this data is sent. Only roleID depends on the
    // device; the other fields are constants.
    KELUserExtraData data;
    data.dataType = 2;
    data.roleID = DeviceUniqueIdentifier::Get();
    data.roleName = "角色名称";
    data.roleLevel = "1";
    data.serverID = 12345;
    data.serverName = "1大区";
    data.moneyNum = 100;
    data.vip = "1";
    data.roleGender = 1;
    data.professionID = "123";
    data.professionName = "圣骑士";
    data.power = "123456789";
    data.partyID = "123";
    data.partyName = "宇宙无敌超级厉害帮";
    _publisher.submitExtraData(data);
    _loginFail.Clear();
}

void KelSdk::OnLoginOut() {
    Log("[KelSdk] OnLoginOut");
    const ChannelName channel = GetChannelName();
    if (channel != ChannelName::_4399_AD && channel != ChannelName::_4399) return;
    Log("[KelSdk] _4399,_4399_AD 特殊处理，登出时杀掉游戏进程");
    // The publisher's exit is requested first, where it is supported, because Quit then asks the
    // whole application to end.
    if (IsSupportExitRetention()) Exit();
    engine::Application::Quit();
}

void KelSdk::ShowVideo(const std::string& sceneName, SdkAction success, SdkAction fail) {
    Log("[KelSdk] ShowVideo sceneName：" + sceneName);
    _publisher.ShowReward(std::move(success), std::move(fail), InvokersOf(VeltoADListener::VideoHandler()));
}

bool KelSdk::HasVideo() {
    return Logged("[KelSdk] HasVideo flag：{0}", _publisher.IsVideoFlag());
}

bool KelSdk::HasInters() {
    return Logged("[KelSdk] HasInters flag:{0}", _publisher.IsInterFlag());
}

void KelSdk::ShowInters(const std::string& scene, SdkAction onClose) {
    Log("[KelSdk] ShowInters scene:" + scene);
    KELAdCallbacks events = InvokersOf(VeltoADListener::InterHandler());
    // Only the close event is replaced: the shared handler hears of it first, then the caller's
    // onClose runs if there is one. It is moved into the lambda because the ad can close after
    // ShowInters has returned.
    events.OnAdClosed = [onClose = std::move(onClose)] {
        VeltoADListener::InterHandler().InvokeOnAdClosed();
        if (onClose) onClose();
    };
    _publisher.ShowInters(std::move(events));
}

void KelSdk::ShowBanner(BannerType arg) {
    Log(fmt::format("[KelSdk] ShowBanner arg：{0}", ToString(arg)));
    // The publisher takes the banner type as text, so an enum value of 1 is sent as "1".
    _publisher.ShowBanner(std::to_string(static_cast<int>(arg)), InvokersOf(VeltoADListener::BannerHandler()));
}

void KelSdk::HideBanner() {
    Log("[KelSdk] HideBanner");
    _publisher.HidenBanner();
}

bool KelSdk::HasBigNative() {
    return Logged("[KelSdk] HasBigNative flag:{0}", _publisher.IsBigNativeFlag());
}

void KelSdk::HideBigNative() {
    Log("[KelSdk] HideBigNative");
    _publisher.HidenBigNative();
}

void KelSdk::ShowBigNative(const std::string& scene) {
    Log("[KelSdk] ShowBigNative scene:" + scene);
    _publisher.ShowBigNative(InvokersOf(VeltoADListener::BigNativeHandler()));
}

void KelSdk::ShowFloatIconAd(float posX, float posY) {
    Log(fmt::format("[KelSdk] ShowFloatIconAd posX：{0} posY:{1}", posX, posY));
    _publisher.ShowFloatIcon(posX, posY, InvokersOf(VeltoADListener::FloatIconHandler()));
}

void KelSdk::HideFloatIcon() {
    Log("[KelSdk] HideFloatIcon");
    _publisher.HidenFloatIcon();
}

bool KelSdk::IsSupportExitRetention() {
    return Logged("[KelSdk] isSupportExit flag:{0}", _publisher.isSupportExit());
}

void KelSdk::PopUpExitRetention() {
    Log("[KelSdk] PopUpExitRetention");
    _publisher.Exit();
}

bool KelSdk::HasExit() {
    Log("[KelSdk] HasExit 返回true");
    return true;
}

void KelSdk::Exit() {
    Log("[KelSdk] Exit");
    _publisher.Exit();
}

ChannelName KelSdk::GetChannelName() {
    // The channel is asked for on each call and not cached, so HasGameCounsel, HasMoreGame and
    // OnLoginOut each add a log line as well.
    const ChannelName name = _publisher.RequestChannelValue();
    Log("[KelSdk] GetChannelName result:" + ToString(name));
    return name;
}

bool KelSdk::HasGameCounsel() {
    const ChannelName name = GetChannelName();
    return name != ChannelName::HuaWei_Sea && name != ChannelName::Honor_Sea;
}

std::vector<std::string> KelSdk::PendingPays() const {
    return TotalExtend::GetEncryptedJson<std::vector<std::string>>(PENDING_PAY_KEY, {});
}

bool KelSdk::IsPending(const std::string& productId) const {
    // One local copy is needed because PendingPays returns a new vector each time, and both
    // iterators must belong to the same one.
    const std::vector<std::string> pending = PendingPays();
    return std::find(pending.begin(), pending.end(), productId) != pending.end();
}

void KelSdk::RemovePending(const std::string& productId) {
    std::vector<std::string> pending = PendingPays();
    const auto request = std::find(pending.begin(), pending.end(), productId);
    if (request == pending.end()) return;
    // Only one entry goes. Removing a from a, b, a leaves b, a, so a second purchase of the same
    // product still awaits its result.
    pending.erase(request);
    TotalExtend::SetEncryptedJson(PENDING_PAY_KEY, pending);
}

void KelSdk::Pay(std::int32_t price, const std::string& productId, const std::string& productName,
                 const std::string& productDesc) {
    Log(fmt::format("[KelSdk] Pay price:{0} productId:{1} productName:{2} productDesc:{3}", price, productId,
                    productName, productDesc));
    std::vector<std::string> pending = PendingPays();
    pending.push_back(productId);
    // Stored before the publisher is called, so that a result arriving during the call, or after a
    // restart, finds its request; OnPayCallback refuses a product that is not listed. A product
    // bought twice is listed twice.
    TotalExtend::SetEncryptedJson(PENDING_PAY_KEY, pending);
    _publisher.Pay({productId, productName, productDesc, price});
}

void KelSdk::OnPayCallback(std::int32_t code, const std::string& productId, const std::string& orderId) {
    // Code 0 is handled as paid and 1 as not paid. Any other code changes nothing: the listener is
    // not told and the request stays open.
    if (code != 0 && code != 1) return;
    if (!orderId.empty() && PurchaseLedger::IsKnown(orderId)) {
        // Reported again: the game has it already, and it must not use up another request of its product.
        engine::Log::WarningF("[KelSdk] repeated payment result code:{0} productId:{1}", code, productId);
        // Confirming again covers a confirmation that did not reach the publisher the first time.
        if (code == 0) _publisher.SetPropDeliveredComplete(orderId);
        return;
    }
    if (!IsPending(productId)) {
        // No purchase of this product is waiting for its result: a result nobody asked for.
        engine::Log::ErrorF("[KelSdk] refusing an unrequested payment result code:{0} productId:{1} orderId:{2}",
                            code, productId, orderId);
        return;
    }
    // The listener has to record the order in PurchaseLedger before it returns, because the ledger
    // is read right after. Without a listener, a paid order with an id stays open.
    if (BaskSdkListener* listener = SdkListener()) listener->InvokeOnPayResult(code == 0, productId, orderId, "", "", "");
    // A known order has already left this method above, so finding it in the ledger now means that
    // it was recorded during the listener call.
    const bool kept = code == 0 && !orderId.empty() && PurchaseLedger::IsKnown(orderId);
    if (code == 0 && !orderId.empty() && !kept) {
        // The game could not record it: unconfirmed, the publisher reports it again and the request stays.
        engine::Log::ErrorF("[KelSdk] payment result not recorded, not confirmed yet productId:{0}", productId);
        return;
    }
    // Reached by a recorded payment, a failed one, or a paid one without an order id. The request
    // is removed before the confirmation; if the program stops in between, a repeated report is
    // caught by the ledger check above and confirmed there, with no open request needed.
    RemovePending(productId);
    if (kept) _publisher.SetPropDeliveredComplete(orderId);
}

void KelSdk::Gift(const std::string& giftCode) {
    Log("[KelSdk] Gift giftCode:" + giftCode + " ");
    _publisher.GetGift(giftCode);
}

bool KelSdk::CanGift() {
    Log("[KelSdk] CanGift result:true ");
    return true;
}

void KelSdk::OnGiftCallBack(std::int32_t propNumber, const std::string& propType,
                            const std::optional<std::string>& msg) {
    Log(fmt::format("[KelSdk] OnGiftCallBack propNumber:{0} propType:{1}  msg:{2}", propNumber, propType,
                    msg.value_or("")));
    // Only the exact text "success" counts. A missing message compares unequal, so it is reported
    // as a failure and logged as an empty text.
    if (BaskSdkListener* listener = SdkListener()) listener->InvokeOnGiftResult(msg == "success", propNumber, propType);
}

void KelSdk::TrackUserProperty(const KVItems& items) {
    // Identifiers are masked in the log line only; the publisher receives the full data.
    Log("[KelSdk] TrackUserProperty items:" + AnalyticsSink::WithoutIdentifiers(ToTrackDictionaryData(items)).dump());
    _publisher.setUserProperty(ToTrackDictionaryData(items).dump());
}

void KelSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Log(fmt::format("[KelSdk] Track eventName：{0} items:{1} level:{2}", eventName,
                    AnalyticsSink::WithoutIdentifiers(ToTrackDictionaryData(items)).dump(), ToString(level)));
    // Each inner pair starts with a text, so nlohmann builds an object and not an array, and
    // ordered_json keeps the keys in this order. The level travels as a number.
    const nlohmann::ordered_json message = {
        {"eventName", eventName}, {"data", ToTrackDictionaryData(items)}, {"level", static_cast<int>(level)}};
    // OnCreate makes this object, so it must have run before the first Track.
    _ondraPlayerJava->Call("ReportEvent", message.dump());
}

bool KelSdk::HasMoreGame() {
    return Logged("[KelSdk] HasMoreGame flag:{0} ", GetChannelName() == ChannelName::Oppo);
}

void KelSdk::OpenMoreGame() {
    Log("[KelSdk] OpenMoreGame");
    _publisher.OpenMoreGame();
}

bool KelSdk::GetSpecialGameSwitch() {
    return Logged("[KelSdk] GetSpecialGameSwitch result：{0}", _publisher.getCustomSwitch());
}
