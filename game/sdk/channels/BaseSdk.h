#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/sdk/facade/BannerType.h"
#include "game/sdk/binding/ChannelName.h"
#include "game/sdk/facade/EventLevel.h"
#include "game/sdk/http/HttpSuccessResult.h"
#include "game/sdk/facade/KVItems.h"
#include "game/sdk/platform/LocalHostCloudArchive.h"
#include "game/sdk/facade/PatchAdType.h"
#include "game/sdk/facade/ProductInfo.h"
#include "game/sdk/facade/SdkRecords.h"
#include "game/sdk/binding/SdkObject.h"

class BaskSdkListener;
class VHttpClient;

using SdkAction = std::function<void()>;
using SdkTextAction = std::function<void(const std::string&)>;
using HttpHeader = std::map<std::string, std::string>;

// The base of every channel class: the bridge from the facade to one store's or platform's SDK. A channel
// overrides what its platform supports; the defaults make anything else fail at once and harmlessly: a flag
// reads false, a request's failure or close callback runs before the call returns, a query gives a neutral
// value, and "log only" operations call nothing back. Callbacks run only when given. Every default writes one
// "[BaseSdk] " line to the SDK log first.
class BaseSdk : public SdkObject {
public:
    // Stores the listener bundle (null for an unbound channel), then runs the channel's own creation.
    void OnCreate(BaskSdkListener* sdkListener);
    BaskSdkListener* SdkListener() const { return _sdkListener; }

    virtual void InitSdk(SdkAction success, SdkAction fail) = 0;
    virtual void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, SdkAction fail);
    virtual void Login(SdkAction success, SdkAction fail);

    virtual void ShowVideo(const std::string& sceneName, SdkAction success, SdkAction fail);
    virtual bool HasVideo();
    virtual bool HasInters();
    virtual void ShowInters(const std::string& scene, SdkAction onClose);
    virtual void ShowInterstitial(const std::string& sceneName, SdkAction onShow, SdkAction onClose);
    virtual void ShowBanner(BannerType bannerType);
    virtual void HideBanner();
    virtual bool HasBigNative();
    virtual void HideBigNative();
    virtual void ShowBigNative(const std::string& scene);
    virtual void ShowFloatIconAd(float posX, float posY);
    virtual void HideFloatIcon();
    virtual bool GetPatchAdFlag();
    virtual void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                             float widthNormalize, float heightNormalize);
    virtual void HidePatchAd();

    virtual bool IsSupportExitRetention();
    virtual void PopUpExitRetention();
    virtual bool HasExit();
    // Quits the application.
    virtual void Exit();
    virtual ChannelName GetChannelName();
    virtual bool HasGameCounsel();
    virtual void OpenNativeReview();
    // The device's unique identifier; a channel with an identity of its own may give another text, or none.
    virtual std::optional<std::string> GetDeviceUniqueID();

    // No result ever reaches the listener.
    virtual void Pay(std::int32_t price, const std::string& productId, const std::string& productName,
                     const std::string& productDesc);
    virtual void RequestProductInfo(RequestProductInfoResult complete);
    virtual void Gift(const std::string& giftCode);
    virtual bool CanGift();

    virtual void TrackUserProperty(const KVItems& items);
    virtual void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    // The text of the file the setting "remote-config" names, else of "remote_config.json" in the data folder,
    // else "" (the channel has no remote configuration); answered at once.
    virtual void RequestRemoteConfig(SdkTextAction complete);

    virtual void HttpPost(const std::string& url, const std::string& data,
                          std::function<void(const HttpPostSuccessResult&)> success, SdkTextAction fail,
                          const HttpHeader& header, int timeOut);
    virtual void HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                         SdkTextAction fail, const HttpHeader& header, int timeOut);
    // The immediate-mode toast; `blocksRaycasts` is not used.
    virtual int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

    virtual void CloudArchive_Initialize(SdkAction success, SdkTextAction fail);
    virtual void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                                      SdkTextAction fail);
    virtual void CloudArchive_GetData(const std::string& key,
                                      std::function<void(const CloudArchiveGetDateResult&)> success,
                                      SdkTextAction fail);
    virtual void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    virtual void CloudArchive_UploadSync();

    virtual bool IsSeaApp();
    virtual void GetNTP(std::function<void(std::int64_t)> success, SdkTextAction fail);
    // An empty or missing address becomes "127.0.0.1".
    virtual void GetIp(SdkTextAction success, SdkTextAction fail);

    virtual bool HasMoreGame();
    virtual void OpenMoreGame();
    virtual bool GetSpecialGameSwitch();
    virtual void ShowPrivacy();
    virtual bool IsEURegion();

    // ---- Other advert kinds (BaseSdkAdverts.cpp) ------------------------------------------------------------
    virtual bool IsClickTriggerVideo();
    virtual bool HasNative();
    virtual void ShowNativeAd(const std::string& scene);
    virtual void HideNative();
    virtual bool GetTemplateAdFlag();
    virtual void ShowTemplateAd(const std::string& scene);
    virtual void HideTemplateAd();
    virtual bool GetNativeIconFlag();
    virtual void ShowNativeIcon(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon();
    virtual bool GetNativeIcon2Flag();
    virtual void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    virtual void HideNativeIcon2();
    virtual bool GetBlockFlag();
    virtual void ShowBlock(const std::string& scene);
    virtual void HideBlock();
    virtual void ShowRewardInters(const std::string& sceneName, SdkAction success, SdkAction fail);
    virtual bool HasRewardInters();

    // ---- Store pages, device and user (BaseSdkDevice.cpp) ----------------------------------------------------
    virtual void OpenReview();
    virtual void OpenStore(const std::string& pkm);
    virtual bool IsAvailableNewVersion();
    virtual void StartUpdateNewVersion();
    virtual void OpenWifiSettings();
    virtual void OpenPhoneSettings();
    virtual void PhoneVibrate(const std::string& type);
    virtual std::optional<std::string> GetNetWorkCountryIso();
    // UnKnown on this desktop platform.
    virtual DeviceType GetDeviceType();
    // NO without connectivity (and no log line), else UnKnown.
    virtual NetworkType GetNetworkType();
    virtual std::optional<std::string> GetSDKUserID();
    virtual std::optional<std::string> GetSdkUID();
    virtual std::string GetSDKUserPicUrl();
    virtual engine::Vector2 GetMiniGameScreenSize();
    // GAID and gaid hold the device's unique identifier.
    virtual DeviceInfo GetDeviceInfo();
    // The whole screen: this platform has no cut-outs.
    virtual engine::Rect GetSafeArea();
    // Packaged Android assets: none outside Android.
    virtual std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    // The distinct file names ending in ".bundle" under "aa/Android", in listing order.
    virtual std::vector<std::string> GetAAAndroidBundleFiles();
    virtual void RequestAssetDelivery(const std::string& packName,
                                      std::function<void(const std::string&, const std::string&)> action);
    virtual std::string GetAssetPath(const std::string& packName);
    virtual void RemovePack(const std::string& packName);
    virtual void CancelPack(const std::string& packName);

    // ---- Recording, service, shortcuts, store extras, analytics forms (BaseSdkServices.cpp) -----------------
    virtual bool CanRecord();
    virtual bool StartRecord();
    virtual bool StopRecord();
    virtual float GetRecordDuration();
    virtual bool CanShareRecord();
    virtual void ShareRecord(SdkAction success, SdkTextAction fail, SdkAction cancel, const std::string& title,
                             const std::vector<std::string>& topics);
    virtual void ClearRecord();
    virtual void OpenCustomerServiceConversation(SdkAction success, SdkAction fail);
    virtual bool HasCustomerServiceConversation();
    virtual void OpenCustomerService(SdkAction success, SdkAction fail);
    virtual bool HasCustomerService();
    virtual bool IsSupportShortcut();
    virtual void CreateShortcut(SdkAction success, SdkAction fail);
    virtual bool IsSupportCommonUse();
    virtual void AddCommonUse(SdkAction success, SdkAction fail);
    virtual void RestoreCompletedPayInfo(SdkAction success, SdkTextAction fail);
    virtual void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    virtual void SkipSubscribePage();
    virtual void GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)> success, SdkTextAction fail);
    virtual void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                         std::function<void(const std::map<std::string, std::string>&)> success,
                                         std::function<void(int, const std::string&)> fail);
    virtual void DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                          EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, std::int32_t value, EventLevel level);
    virtual void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    virtual void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                          const std::vector<SdkValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& keyValues);
    virtual void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    virtual void SetUserProperty(const std::vector<SdkValue>& data);
    virtual void SetUserProperty(const KVItems& items);
    virtual void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

    // ---- Social and mini-game platforms (BaseSdkSocial.cpp) --------------------------------------------------
    // `dictionary` is a JSON object, or null for none.
    virtual void Share(const SdkValue& dictionary, SdkAction success, std::function<void(int, const std::string&)> fail);
    virtual void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          SdkAction result);
    virtual void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    virtual void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                   const std::string& query, SdkAction success);
    virtual void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                  const std::string& taskId, const std::string& ext, SdkAction success);
    virtual std::shared_ptr<IWeChatClubBtn> CreateWeChatClubButton(int left, int top, int width, int height,
                                                                   const std::string& imageUrl);
    // `success` gets null when the platform answers no list.
    virtual void GetWeChatClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                                   std::function<void(const std::vector<GameClubDataByType>*)> success,
                                   SdkTextAction fail);
    virtual void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                                 SdkAction success, SdkTextAction fail);
    virtual void GetShareTaskDetail(const std::string& taskId,
                                    std::function<void(const std::vector<ShareTaskDetailInfo>&)> success,
                                    SdkTextAction fail);
    virtual void GetRankData(const RankData& rankData,
                             std::function<void(const std::vector<RankResponseInfo>&)> success, SdkTextAction fail);
    virtual void UploadUserRankData(const UpScore& upScore, SdkAction success, SdkTextAction fail);
    virtual void SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action);
    virtual void ShowImRankList(const ImRankListInfo& imRankListInfo,
                                std::function<void(bool, const std::string&)> action);
    virtual void GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, SdkAction fail);
    virtual void GetGameJson(const std::string& matchVersion, SdkTextAction onDataReceived);
    virtual bool IsEnterFromSidebar();
    virtual bool IsSupportSidebar();
    virtual void NavigateToSidebar(SdkAction success, SdkTextAction fail);
    virtual bool IsSupportPrivacyBtn();
    virtual void StartSnapshot(std::function<void(const SnapshotPlayerInfo&)> success, SdkTextAction fail);
    virtual void LoadSnapshot(SdkTextAction success, SdkTextAction fail);
    virtual void SaveSnapshot(const std::string& data, SdkAction success, SdkTextAction fail);
    virtual bool IsRequirePushPermission();
    virtual void OpenPush();
    virtual std::string GetPushRewardMessage(const std::string& key);
    virtual const std::vector<CrossInfo>& GetCrossList(const std::string& type, int count);
    virtual void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    virtual std::string GetCrossRewardMessage(const std::string& key);

    // Of listed asset entries, the distinct file names ending in ".bundle", in listing order.
    static std::vector<std::string> BundleFileNames(const std::vector<std::string>& entries);
    // A device record whose GAID and gaid hold the device's unique identifier.
    static DeviceInfo ThisDeviceInfo();

protected:
    // One "[BaseSdk] " line in the SDK log.
    static void DefaultLog(std::string_view line);
    // The answer of an unsupported query: logs `line`, then false.
    static bool Refused(std::string_view line);
    // Logs `line`, then runs `fail` with `text` when given.
    static void Failed(std::string_view line, const SdkTextAction& fail, const std::string& text);

    // The channel's own creation, after the listener bundle is stored.
    virtual void OnCreate() = 0;

private:
    BaskSdkListener* _sdkListener = nullptr;
    // The HTTP client of the default requests, created on first use.
    engine::Ref<VHttpClient> _httpClient;
};
