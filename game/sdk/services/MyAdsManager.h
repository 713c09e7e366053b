#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/frame/singletons/MonoSingleton.h"
#include "game/frame/records/PayResult.h"
#include "game/sdk/facade/BannerType.h"

// Where a purchase was started and the price the player saw.
struct SceneAndPrice {
    std::string Scene;
    float Price = 0;
};

// The game's one service for adverts and store purchases, on the first scene and kept for the whole run. It
// owns the adverts-removed state (stored under "NoADKey"), which every successful purchase switches on. In
// test mode a rewarded video is replaced by a panel of three buttons drawn over the game, and the game's time
// stands still while it is up. Callbacks run only when given; every operation runs on the main thread.
class MyAdsManager : public MonoSingleton<MyAdsManager> {
public:
    static constexpr const char* NoADKey = "NoADKey";

    // Draws the test panel while it is up.
    void OnGUI() override;

    // Initialises the channel once more (on success: product prices, then the remote configuration), reads
    // the adverts-removed state and keeps this object across scene loads.
    void Init();

    // A rewarded video; with none ready `onNotReady` runs and the float text "暂无广告" shows. An empty scene
    // name becomes the active scene's. Removed adverts do not skip rewarded videos.
    void WatchAD(const std::string& sceneName, std::function<void()> onFinish, std::function<void()> onFail,
                 std::function<void()> onNotReady);
    void WatchAD(std::function<void()> onFinish, std::function<void()> onFail, std::function<void()> onNotReady,
                 const std::string& sceneName);
    bool IsRewardVideoReady();
    // An interstitial when adverts are on and one is available; `onFinish` runs once in every case.
    void WatchInters(const std::string& sceneName, std::function<void()> onFinish);
    // Whether the player's level count has reached the remotely configured banner level.
    bool HasBanner();
    void ShowBanner(BannerType type);
    void HideBanner();
    bool HasTemplateAD();
    void ShowTemplateAD(const std::string& sceneName);
    void HideTemplateAD();
    void ShowEUPrivacy();
    bool isEURegion();

    // Starts a store purchase; the channel always gets the price 0 (`price` serves the analytics event). The
    // result comes back through VeltoSdkPayResult.
    void Pay(float price, const std::string& productId, const std::string& productName, const std::string& productDesc,
             const std::string& payScene);
    // A paid order: the "iap" event, adverts removed, Pay_Success with the product id. An order id granted
    // before (in this run or an earlier one) is refused and logged.
    void OnPaySuccess(const PayResult& result);
    void OnPayFail(const std::string& productId, const std::string& orderId, const std::string& failCode,
                   const std::string& failMessage);
    void SetNoAD();
    void SetAD();
    void ShowFloatText(const std::string& str);

    // The test panel's buttons.
    void OnFakeFinish();
    void OnFakeFail();
    void OnClickNotReady();

    bool isCallShowBanner() const { return _isCallShowBanner; }
    bool isCallShowTemplateAD() const { return _isCallShowTemplateAD; }
    bool isFakePanelShown() const { return _isFakePanelShown; }

    bool isLocalNoAD = false;
    bool isTestBanner = false;
    // Set in the scene; the setting "ads-test-mode" overrides it. Always off in a release build.
    bool isTestMode = false;
    std::function<void()> CurrentWatchADOnFail;
    std::function<void()> CurrentWatchADOnFinish;
    std::function<void()> CurrentWatchADOnNotReady;
    std::map<std::string, SceneAndPrice> payInfoDic;

private:
    // Hides the test panel, runs `callback` and gives the game back the time scale it had.
    void CloseFakePanel(const std::function<void()>& callback);

    bool _isCallShowBanner = false;
    bool _isCallShowTemplateAD = false;
    bool _isFakePanelShown = false;
    float _timeScaleBeforePanel = 1;
};
