#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/sdk/facade/BannerType.h"
#include "game/sdk/binding/ChannelName.h"
#include "game/sdk/facade/EventLevel.h"
#include "game/sdk/http/HttpSuccessResult.h"
#include "game/sdk/facade/KVItems.h"
#include "game/sdk/platform/LocalHostCloudArchive.h"
#include "game/sdk/facade/PatchAdType.h"
#include "game/sdk/facade/ProductInfo.h"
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

protected:
    // The channel's own creation, after the listener bundle is stored.
    virtual void OnCreate() = 0;

private:
    BaskSdkListener* _sdkListener = nullptr;
    // The HTTP client of the default requests, created on first use.
    engine::Ref<VHttpClient> _httpClient;
};
