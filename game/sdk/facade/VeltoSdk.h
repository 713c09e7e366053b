#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "game/frame/events/MulticastDelegate.h"
#include "game/sdk/binding/AppChannel.h"
#include "game/sdk/channels/BaseSdk.h"
#include "game/sdk/results/BaskSdkListener.h"
#include "game/sdk/binding/SDKBindingItem.h"
#include "game/sdk/binding/SdkClassRegistry.h"

class LocalHostCloudArchiveServer;

// The one object through which the game reaches its platform. At creation it binds the channel class the build
// configuration names (DemoSdk when the channel has none) and from then on forwards every request to it; each
// operation has a fixed answer for when no channel object is held. Requests answer through the callbacks
// handed in; a callback that is not given is skipped. Main thread only.
class VeltoSdk : public engine::Component {
public:
    static constexpr const char* PAY_RESULT_CLASS_NAME = "Velto.VeltoSdkPayResult";
    static constexpr const char* GIFT_RESULT_CLASS_NAME = "Velto.VeltoSdkGiftResult";

    // The facade, created with its binding on first use on a scene object "VeltoSdk" kept across scene loads.
    static VeltoSdk* Instance();
    static bool HasInstance() { return static_cast<bool>(_instance); }
    static void SetInstanceNull() { _instance.reset(); }

    // Channel to binding row; channels without a row run on DemoSdk.
    static const std::map<AppChannel, SDKBindingItem>& _SdkBindings();
    static AppChannel Channel();
    static bool IsDevelopment() { return false; }

    // Writes "[VELTO_ONDRA] " + content to the engine log while the SDK debug switch is on; else nothing.
    static void Log(const std::string& content);

    // The creatable class registered under `fullName`, or null.
    static const SdkClassRegistry::Factory* GetTypeByFullName(const std::string& fullName);
    // An object of the class registered under `className`; throws when there is none or it is not a T.
    template <class T>
    static std::unique_ptr<T> CreateInstance(const std::string& className) {
        std::unique_ptr<SdkObject> object;
        if (const SdkClassRegistry::Factory* type = GetTypeByFullName(className)) object = (*type)();
        if (auto* typed = dynamic_cast<T*>(object.get())) {
            object.release();
            return std::unique_ptr<T>(typed);
        }
        throw std::runtime_error(className + " 不可转为 " + engine::TypeRegistry::NameOf(typeid(T)) +
                                 ",请检查是否引入" + className);
    }

    // Whether the cloud-archive operations go to the local server: the channel has no row or no cloud archive.
    static bool UseLocalHostCloudArchiveServer();

    // The default channel and DemoSdk call `success` before this returns and never call `fail`.
    void InitSdk(SdkAction success, SdkAction fail);
    // VERSION "." BUILD_DATE_TIME "_" abbreviation (or "unknown") "_" build type in lower case.
    std::string GetVersionCode();

    // Adverts.
    void ShowVideo(const std::string& sceneName, SdkAction success, SdkAction fail);
    bool GetVideoFlag();
    bool HasVideo();
    bool GetIntersFlag();
    bool HasInters();
    void ShowInters(const std::string& sceneName, SdkAction onClose);
    void ShowInterstitial(const std::string& sceneName, SdkAction onShow, SdkAction onClose);
    void ShowBanner(BannerType bannerType);
    void HideBanner();
    bool GetPatchAdFlag();
    void ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                     float widthNormalize, float heightNormalize);
    void HidePatchAd();
    bool GetBigNativeFlag();
    bool HasBigNative();
    void ShowBigNative();
    void ShowBigNative(const std::string& scene);
    void HideBigNative();
    void ShowFloatIconAd(float posX, float posY);
    void HideFloatIcon();

    // Accounts, exit and store pages.
    void LoginGoogle(std::function<void(const std::string&, const std::string&)> success, SdkAction fail);
    void Login(SdkAction success, SdkAction fail);
    bool HasExit();
    void Exit();
    bool IsSupportExitRetention();
    void PopUpExitRetention();
    bool HasGameCounsel();
    void OpenNativeReview();
    void ShowPrivacy();
    bool IsEURegion();
    bool HasMoreGame();
    void OpenMoreGame();
    bool GetSpecialGameSwitch();

    // Store. A purchase's result comes back through the listener bundle, never through this call.
    void Pay(std::int32_t price, const std::string& productId, const std::string& productName,
             const std::string& productDesc);
    void RequestProductInfo(RequestProductInfoResult complete);
    void Gift(const std::string& giftCode);
    bool CanGift();

    // Device and network.
    ChannelName GetChannelName();
    bool IsSeaApp();
    // The channel's text, else the device's unique identifier.
    std::string GetDeviceUniqueID();
    void GetNTP(std::function<void(std::int64_t)> success, SdkTextAction fail);
    void GetIp(SdkTextAction success, SdkTextAction fail);
    void HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success, SdkTextAction fail,
                 const HttpHeader& header, int timeOut);
    void HttpPost(const std::string& url, const std::string& data,
                  std::function<void(const HttpPostSuccessResult&)> success, SdkTextAction fail,
                  const HttpHeader& header, int timeOut);
    int ShowToast(const std::string& text, bool blocksRaycasts, float duration);

    // Analytics. A missing value becomes the integer 1.
    void Track(const std::string& eventName, const std::string& field, const SdkValue& value, EventLevel level);
    void Track(const std::string& eventName, const KVItems& items, EventLevel level);
    void DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& keyValues);
    void TrackUserProperty(const KVItems& items);
    void TrackUserProperty(const std::string& property, const SdkValue& value);
    void SetUserProperty(const KVItems& items);
    // Dropped without a word while the user-property switch is off.
    void SetUserProperty(const std::vector<SdkValue>& data);
    // Pairs (0, 1), (2, 3)...: a missing or empty key skips its pair; an unpaired last element is ignored.
    static KVItems ObjectsToKvItems(const std::vector<SdkValue>& keyValues);

    // One answer within `timeOut` seconds of real time: the channel's text, or "" when the time-out comes first;
    // the later of the two is dropped.
    void RequestRemoteConfig(SdkTextAction complete, float timeOut);

    // Cloud archive: the local server for channels without one, else the channel.
    void CloudArchive_Initialize(SdkAction success, SdkTextAction fail);
    void CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success, SdkTextAction fail);
    void CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)> success,
                              SdkTextAction fail);
    void CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content);
    void CloudArchive_UploadSync();

    // Hooks for channels that report advert results later (the default channel uses none).
    // ---- The other forwarders (VeltoSdkForwarders.cpp): the channel's operation of the same name, or without a
    // channel false, 0 or nothing, except where a comment says otherwise.
    bool IsClickTriggerVideo();
    void PhoneVibrate(const std::string& type);
    // The channel's HasNative.
    bool GetNativeFlag();
    void ShowNativeAd(const std::string& scene);
    void HideNative();
    bool GetTemplateAdFlag();
    void ShowTemplateAd(const std::string& scene);
    void HideTemplateAd();
    bool GetNativeIconFlag();
    void ShowNativeIcon(const std::string& scene, float spx, float spy);
    void HideNativeIcon();
    bool GetNativeIcon2Flag();
    void ShowNativeIcon2(const std::string& scene, float spx, float spy);
    void HideNativeIcon2();
    bool GetBlockFlag();
    void ShowBlock(const std::string& scene);
    void HideBlock();
    void ShowRewardInters(const std::string& sceneName, SdkAction success, SdkAction fail);
    // Both the channel's HasRewardInters.
    bool GetRewardIntersFlag();
    bool HasRewardInters();

    void OpenReview();
    void OpenStore(const std::string& pkm);
    bool IsAvailableNewVersion();
    void StartUpdateNewVersion();
    void OpenWifiSettings();
    void OpenPhoneSettings();

    // Empty without a channel or when it gives none.
    std::string GetNetWorkCountryIso();
    DeviceType GetDeviceType();
    // UnKnown without a channel.
    NetworkType GetNetworkType();
    // Like GetDeviceUniqueID.
    std::string GetSDKUserID();
    std::string GetSdkUID();
    std::string GetSDKUserPicUrl();
    // The screen size without a channel.
    engine::Vector2 GetMiniGameScreenSize();
    // The device's identifiers without a channel.
    DeviceInfo GetDeviceInfo();
    engine::Rect GetSafeArea();

    bool CanRecord();
    bool StartRecord();
    // True without a channel.
    bool StopRecord();
    float GetRecordDuration();
    bool CanShareRecord();
    void ShareRecord(SdkAction success, SdkTextAction fail, SdkAction cancel, const std::string& title,
                     const std::vector<std::string>& topics);
    void ClearRecord();

    // The two service requests fail without a channel.
    void OpenCustomerServiceConversation(SdkAction success, SdkAction fail);
    bool HasCustomerServiceConversation();
    void OpenCustomerService(SdkAction success, SdkAction fail);
    bool HasCustomerService();
    bool IsSupportShortcut();
    void CreateShortcut(SdkAction success, SdkAction fail);
    bool IsSupportCommonUse();
    void AddCommonUse(SdkAction success, SdkAction fail);

    // Without a channel: complete(true, no states).
    void RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew);
    // Without a channel: fail("no support").
    void RestoreCompletedPayInfo(SdkAction success, SdkTextAction fail);
    void SkipSubscribePage();
    void GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)> success, SdkTextAction fail);
    void RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                 std::function<void(const std::map<std::string, std::string>&)> success,
                                 std::function<void(int, const std::string&)> fail);

    // The three forms send one pair through Track.
    void DotEvent(const std::string& eventName, const std::string& field, const std::string& value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, std::int32_t value, EventLevel level);
    void DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level);
    void DoEventMultipleWithLevel(const std::string& eventName, EventLevel level, const std::vector<SdkValue>& keyValues);
    void DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level);
    void TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level);

    void Share(SdkAction success, std::function<void(int, const std::string&)> fail);
    void Share(const SdkValue& dictionary, SdkAction success, std::function<void(int, const std::string&)> fail);
    void ShareApp(const std::string& title, const std::string& imageUrl, SdkAction success);
    void ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId, SdkAction result);
    void SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId);
    void ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                           const std::string& query, SdkAction success);
    void ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                          const std::string& taskId, const std::string& ext, SdkAction success);
    // A do-nothing button without a channel or when it gives none.
    std::shared_ptr<IWeChatClubBtn> CreateWeChatClubButton(int left, int top, int width, int height,
                                                           const std::string& imageUrl);
    // Without a channel: fail("no support").
    void GetWeChatClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                           std::function<void(const std::vector<GameClubDataByType>*)> success, SdkTextAction fail);
    // One value of the club data (types 1, 4 and 6): "返回数据为null" without a list, "找不到匹配数据" without
    // an entry of the type.
    void GetWeChatClubDataJoinTime(std::function<void(std::int64_t)> success, SdkTextAction fail);
    void GetWeChatClubDataPostLikeNumber(std::function<void(std::int64_t)> success, SdkTextAction fail);
    void GetWeChatClubDataPostPublishNumber(std::function<void(std::int64_t)> success, SdkTextAction fail);
    // Both fail("not support") without a channel.
    void UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                         SdkAction success, SdkTextAction fail);
    void GetShareTaskDetail(const std::string& taskId,
                            std::function<void(const std::vector<ShareTaskDetailInfo>&)> success, SdkTextAction fail);
    void GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)> success,
                     SdkTextAction fail);
    void UploadUserRankData(const UpScore& upScore, SdkAction success, SdkTextAction fail);
    void SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action);
    void ShowImRankList(const ImRankListInfo& imRankListInfo, std::function<void(bool, const std::string&)> action);
    void GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, SdkAction fail);
    void GetGameJson(const std::string& matchVersion, SdkTextAction onDataReceived);
    bool IsEnterFromSidebar();
    bool IsSupportSidebar();
    void NavigateToSidebar(SdkAction success, SdkTextAction fail);
    bool IsSupportPrivacyBtn();
    void StartSnapshot(std::function<void(const SnapshotPlayerInfo&)> success, SdkTextAction fail);
    void LoadSnapshot(SdkTextAction success, SdkTextAction fail);
    void SaveSnapshot(const std::string& data, SdkAction success, SdkTextAction fail);
    bool IsRequirePushPermission();
    void OpenPush();
    std::string GetPushRewardMessage(const std::string& key);
    std::vector<CrossInfo> GetCrossList(const std::string& type, int count);
    void CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId);
    std::string GetCrossRewardMessage(const std::string& key);

    void RequestAssetDelivery(const std::string& packName,
                              std::function<void(const std::string&, const std::string&)> action);
    std::string GetAssetPath(const std::string& packName);
    void RemovePack(const std::string& packName);
    void CancelPack(const std::string& packName);
    // Without a channel: none outside Android, and the bundles among them.
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir);
    std::vector<std::string> GetAAAndroidBundleFiles();

    void InvokeIOSPauseEvent(bool isPause);
    void InvokeOnCloudArchiveSyncBegin();
    void InvokeOnCloudArchiveSyncEnd();
    static inline MulticastDelegate<bool> OnIOSPauseGameEvent;
    static inline MulticastDelegate<> OnCloudArchiveSyncBeginEvent;
    static inline MulticastDelegate<> OnCloudArchiveSyncEndEvent;

    void OnRewardVideoCallBack(bool success);
    void InvokeVideoSuccess();
    void InvokeVideoFail();
    // Code 0: the last interstitial's close callback.
    void OnExtraCallBack(int code, const std::string& data);
    static inline MulticastDelegate<> OnVideoRewardSuccessEvent;

    // After `time` seconds of game time, `callback` if given.
    void WaitTo(float time, SdkAction callback);
    void StartDelayedCallback(float delay, SdkAction callback);

    BaseSdk* sdk() const { return _sdk.get(); }
    BaskSdkListener* sdkListener() const { return _sdkListener.get(); }
    LocalHostCloudArchiveServer* localHostCloudArchiveServer() const;

    static inline bool UserPropertyIsEnable = true;
    static inline bool LOG_MODE = false;

private:
    void Init();
    void InitializeLocalHostCloudArchiveServer();
    void TryOpenDebugMode();
    void BuildSdkInstance();
    void GetWeChatClubDataOf(std::int64_t dataType, std::function<void(std::int64_t)> success, SdkTextAction fail);

    SdkAction _videoSuccess;
    SdkAction _videoFail;
    SdkAction _intersClose;
    SdkAction _interOnShow;
    std::unique_ptr<BaseSdk> _sdk;
    std::unique_ptr<BaskSdkListener> _sdkListener;
    engine::Ref<LocalHostCloudArchiveServer> _localHostCloudArchiveServer;
    engine::Ref<VHttpClient> _httpClient;

    static inline engine::Ref<VeltoSdk> _instance;
    static inline std::mutex _lock;
};
