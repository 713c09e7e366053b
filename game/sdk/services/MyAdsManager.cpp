/*
 * Stands between the game and VeltoSdk for adverts and purchases. Advert requests check readiness
 * and the no-advert flag, then go to the SDK, or in test mode a rewarded video goes to a panel
 * drawn by OnGUI. Pay remembers where and at what price a product was bought; OnPaySuccess uses
 * that for analytics after PurchaseLedger accepts the order, then turns adverts off and announces
 * the purchase. Init has to run first, since it starts the SDK and reads the stored no-advert
 * flag.
 */
#include "game/sdk/services/MyAdsManager.h"

#include "game/ui/toast/MyFloatTextManager.h"

#include <fmt/format.h>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Rect.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Gui.h"
#include "engine/platform/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/race/GameManager.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/sdk/facade/PatchAdType.h"
#include "game/sdk/services/PurchaseLedger.h"
#include "game/sdk/facade/VeltoSdk.h"
#include "game/ui/toast/MyFloatTextManager.h"

namespace {

#ifdef NDEBUG
// Short-circuits the test-mode expression in Init, so a release build ends with isTestMode false
// whatever the settings hold.
constexpr bool DebugBuild = false;
#else
constexpr bool DebugBuild = true;
#endif

// Calling an empty std::function throws, so callbacks that a caller may leave out go through here.
void Run(const std::function<void()>& callback) {
    if (callback) callback();
}

std::string ActiveSceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

}  // namespace

void MyAdsManager::Init() {
    payInfoDic.clear();
    // The test panel grants rewards without an advert: only a debug build may open it.
    isTestMode = DebugBuild && engine::Settings::GetBool("ads-test-mode", isTestMode);
    // Product details and the cloud configuration are requested from the first callback and not
    // right after the call, because they need the SDK's answer.
    VeltoSdk::Instance()->InitSdk(
        [] {
            VeltoSdk::Instance()->RequestProductInfo([](bool, const std::vector<ProductInfo>&) {});
            MyCloudControlManager::Instance()->GetConfig();
        },
        [] {});
    // The key doubles as the stored value that means "no adverts"; SetAD stores "other", which
    // fails this comparison.
    isLocalNoAD = engine::EncryptedPrefs::GetString(NoADKey) == NoADKey;
    _isFakePanelShown = false;
    engine::Object::DontDestroyOnLoad(gameObject());
}

// Ends in one of three ways: watched, failed or not ready. In test mode the callbacks are kept in
// members until a panel button picks one; a second call while the panel is up replaces them.
void MyAdsManager::WatchAD(const std::string& sceneName, std::function<void()> onFinish, std::function<void()> onFail,
                           std::function<void()> onNotReady) {
    if (isTestMode) {
        CurrentWatchADOnFinish = std::move(onFinish);
        CurrentWatchADOnFail = std::move(onFail);
        CurrentWatchADOnNotReady = std::move(onNotReady);
        // Saved just when the panel opens: with it already up the time scale is 0, and saving that
        // would leave the game frozen after the panel closes.
        if (!_isFakePanelShown) _timeScaleBeforePanel = engine::Time::timeScale();
        _isFakePanelShown = true;
        engine::Time::SetTimeScale(0);
        return;
    }
    const std::string scene = sceneName.empty() ? ActiveSceneName() : sceneName;
    if (!IsRewardVideoReady()) {
        Run(onNotReady);
        ShowFloatText("暂无广告");
        return;
    }
    // The failure callback may run after this object is gone, so it holds a Ref and tests it
    // before showing the text; onFail runs in either case.
    engine::Ref<MyAdsManager> self(this);
    VeltoSdk::Instance()->ShowVideo(scene, std::move(onFinish), [self, onFail = std::move(onFail)] {
        if (self) self->ShowFloatText("播放广告失败");
        Run(onFail);
    });
}

// Same request with the scene name last, for callers that put the callbacks first.
void MyAdsManager::WatchAD(std::function<void()> onFinish, std::function<void()> onFail,
                           std::function<void()> onNotReady, const std::string& sceneName) {
    WatchAD(sceneName, std::move(onFinish), std::move(onFail), std::move(onNotReady));
}

bool MyAdsManager::IsRewardVideoReady() { return VeltoSdk::Instance()->GetVideoFlag(); }

// onFinish is also called when no advert is shown, so the caller's flow goes on with adverts off
// or none loaded. Test mode adds a log entry and does not replace the advert.
void MyAdsManager::WatchInters(const std::string& sceneName, std::function<void()> onFinish) {
    if (isTestMode) engine::Log::ErrorF("插页【{0}】", engine::DateTime::Now().ToString());
    if (!isLocalNoAD && VeltoSdk::Instance()->GetIntersFlag()) {
        VeltoSdk::Instance()->ShowInters(sceneName.empty() ? ActiveSceneName() : sceneName, std::move(onFinish));
        return;
    }
    Run(onFinish);
}

bool MyAdsManager::HasBanner() {
    // The opening level itself counts: with bannerOpenLevel 5, a level count of 4 gives false and
    // 5 gives true.
    return GameManager::Instance()->levelCount() >= MyCloudControlManager::Instance()->bannerOpenLevel;
}

void MyAdsManager::ShowBanner(BannerType type) {
    if (isTestMode) ShowFloatText(std::string("展示banner：\r\n") + (type == BannerType::Top ? "上部" : "下部"));
    // Returns before _isCallShowBanner is set, so the flag stands for a request that reached the
    // SDK.
    if (isLocalNoAD) return;
    VeltoSdk::Instance()->ShowBanner(type);
    _isCallShowBanner = true;
}

void MyAdsManager::HideBanner() {
    if (isTestMode) ShowFloatText("隐藏banner");
    // Sent without looking at _isCallShowBanner, so hiding twice passes two calls to the SDK.
    VeltoSdk::Instance()->HideBanner();
    _isCallShowBanner = false;
}

bool MyAdsManager::HasTemplateAD() { return VeltoSdk::Instance()->GetPatchAdFlag(); }

void MyAdsManager::ShowTemplateAD(const std::string& sceneName) {
    VeltoSdk::Instance()->ShowPatchAd(sceneName, PatchAdType::Custom, 0.077f, 0.25f, 0.31f, 0.5f);
    _isCallShowTemplateAD = true;
}

void MyAdsManager::HideTemplateAD() {
    // Reaches the SDK just once per ShowTemplateAD, so screens can call this on closing whether or
    // not they showed the advert.
    if (!_isCallShowTemplateAD) return;
    VeltoSdk::Instance()->HidePatchAd();
    _isCallShowTemplateAD = false;
}

void MyAdsManager::ShowEUPrivacy() { VeltoSdk::Instance()->ShowPrivacy(); }

bool MyAdsManager::isEURegion() { return VeltoSdk::Instance()->IsEURegion(); }

void MyAdsManager::Pay(float price, const std::string& productId, const std::string& productName,
                       const std::string& productDesc, const std::string& payScene) {
    // Kept under the product id because a PayResult brings the product back but neither scene nor
    // price. Paying for the same product again overwrites the entry.
    payInfoDic[productId] = SceneAndPrice{payScene, price};
    VeltoSdk::Instance()->Pay(0, productId, productName, productDesc);
}

// Grants an order at most once. An empty order id is treated as already granted, since the ledger
// would have nothing to recognise it by.
void MyAdsManager::OnPaySuccess(const PayResult& result) {
    // Recorded before anything is granted, so a grant that fails half-way is never repeated.
    const PurchaseLedger::Grant grant =
        result.orderId.empty() ? PurchaseLedger::Grant::AlreadyGranted : PurchaseLedger::TryGrant(result.orderId);
    if (grant == PurchaseLedger::Grant::Unreadable) {
        // Not confirmed to the channel either, so the publisher reports it again on a later run.
        engine::Log::ErrorF("[MyAdsManager] the purchase ledger cannot be read, not granting yet productId={0}",
                            result.productId);
        return;
    }
    if (grant == PurchaseLedger::Grant::AlreadyGranted) {
        engine::Log::ErrorF("[MyAdsManager] order already granted or without an id, refusing productId={0} orderId={1}",
                            result.productId, result.orderId);
        return;
    }
    const auto info = payInfoDic.find(result.productId);
    // The dictionary lives in memory and Init clears it, so a purchase carried over from an
    // earlier run is reported with the shop as its scene and price 0.
    const SceneAndPrice scene = info != payInfoDic.end() ? info->second : SceneAndPrice{"商城", 0};
    // The list alternates field names and values, so an addition must come as a pair.
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::iap, {"pro_id", result.productId, "pro_pric", scene.Price, "scene", scene.Scene, "user_id",
                                  VeltoSdk::Instance()->GetDeviceUniqueID(), "order_id", result.orderId});
    // Every granted purchase removes adverts, whatever the product. It comes before Pay_Success,
    // so listeners of that event already find isLocalNoAD set.
    SetNoAD();
    EventCenter::SendEvent(this, EventCode::Pay_Success, result.productId);
}

void MyAdsManager::OnPayFail(const std::string& productId, const std::string&, const std::string&,
                             const std::string&) {
    // A failed purchase has no use for its scene and price; the other arguments were logged by the
    // caller and stay unnamed.
    payInfoDic.erase(productId);
}

// Sets the flag for this run and stores it for Init to read in the next, then takes down a banner
// that may be showing.
void MyAdsManager::SetNoAD() {
    isLocalNoAD = true;
    engine::EncryptedPrefs::SetString(NoADKey, NoADKey);
    HideBanner();
    EventCenter::SendEvent(this, EventCode::Ads_NoAD);
}

void MyAdsManager::SetAD() {
    isLocalNoAD = false;
    engine::EncryptedPrefs::SetString(NoADKey, "other");
    // The same event as in SetNoAD, so a listener has to read isLocalNoAD to learn which way it
    // changed.
    EventCenter::SendEvent(this, EventCode::Ads_NoAD);
}

void MyAdsManager::ShowFloatText(const std::string& str) {
    engine::Log::Info("[MyAdsManager] " + str);
    // Without a toast manager the message is still in the log.
    if (auto* toasts = MyFloatTextManager::Instance()) toasts->ShowFloatText(str);
}

void MyAdsManager::OnFakeFinish() { CloseFakePanel(CurrentWatchADOnFinish); }

void MyAdsManager::OnFakeFail() {
    ShowFloatText("AD Video Fail");
    CloseFakePanel(CurrentWatchADOnFail);
}

void MyAdsManager::OnClickNotReady() {
    ShowFloatText("No AD Video");
    CloseFakePanel(CurrentWatchADOnNotReady);
}

// Shared end of the three simulated outcomes. The time scale returns to the one WatchAD saved, so
// a game running at 0.5 goes back to 0.5 and not to 1.
void MyAdsManager::CloseFakePanel(const std::function<void()>& callback) {
    _isFakePanelShown = false;
    Run(callback);
    engine::Time::SetTimeScale(_timeScaleBeforePanel);
}

void MyAdsManager::OnGUI() {
    if (!_isFakePanelShown) return;
    const float width = static_cast<float>(engine::DeviceInfo::ScreenWidth());
    const float height = static_cast<float>(engine::DeviceInfo::ScreenHeight());
    // Three buttons with equal gaps of a quarter button: on 1920 by 1080 they are 480 by 90, start
    // at x 120, 720 and 1320, and sit at y 495.
    const float buttonWidth = width / 4, buttonHeight = height / 12, top = (height - buttonHeight) / 2;
    engine::Gui::Label(engine::Rect(buttonWidth / 2, top - buttonHeight, width - buttonWidth, buttonHeight),
                       "<size=48><color=#FFFFFFFF>模拟激励视频</color></size>");
    // Chained with else, so one pass handles one button at most and a single panel cannot run two
    // outcomes.
    if (engine::Gui::Button(engine::Rect(buttonWidth * 0.25f, top, buttonWidth, buttonHeight), "OK")) {
        OnFakeFinish();
    } else if (engine::Gui::Button(engine::Rect(buttonWidth * 1.5f, top, buttonWidth, buttonHeight), "Cancel")) {
        OnFakeFail();
    } else if (engine::Gui::Button(engine::Rect(buttonWidth * 2.75f, top, buttonWidth, buttonHeight), "Not Ready")) {
        OnClickNotReady();
    }
}
