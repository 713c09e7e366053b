/*
 * Gives the game one object through which it reaches the SDK of the configured channel. Instance()
 * makes it on first use; Init then starts the local archive server where the channel needs one,
 * reads the debug switch and builds the channel object _sdk from the binding table. Requests are
 * forwarded to _sdk; some have a fallback for the time it is still empty, the others do nothing
 * then. Video and interstitial callbacks are handed on and also kept in members, so that the
 * callback methods near the end can run the kept copies when a result is reported here.
 */
#include "game/sdk/facade/VeltoSdk.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "game/sdk/results/ActionHandler.h"
#include "game/sdk/binding/AppConfig.h"
#include "game/sdk/facade/CommonTool.h"
#include "game/sdk/channels/DemoSdk.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"
#include "game/sdk/http/HttpApi.h"
#include "game/sdk/results/IOnGiftResult.h"
#include "game/sdk/results/IOnPayResult.h"
#include "game/sdk/platform/LocalHostCloudArchiveServer.h"
#include "game/sdk/platform/ToastGUI.h"
#include "game/sdk/http/VHttpClient.h"

namespace {

// The debug switch stays on for the rest of a run; a new run (a test) starts with it off.
const bool resetRegistered = (engine::Runtime::OnReset([] { VeltoSdk::LOG_MODE = false; }), true);

// The callback is taken by value because the coroutine outlives the call that starts it; a
// reference would dangle after the first wait.
engine::Task<> AfterSeconds(float seconds, bool realTime, SdkAction callback) {
    if (realTime) co_await engine::WaitForSecondsRealtime(seconds);
    else co_await engine::WaitForSeconds(seconds);
    if (callback) callback();
}

// Null and the empty text count as missing; 0 and false are real values and do not.
bool IsMissing(const SdkValue& value) {
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

}  // namespace

// A row holds the registry name of the channel class, whether the channel stores cloud archives
// itself, and the tag GetVersionCode writes. Two channels may share a class, as the Douyin pair
// does, and differ in the tag alone. A channel without a row, such as Google, gets DemoSdk, the
// local archive server and the tag "unknown". The names must match those in SdkClassRegistry, or
// BuildSdkInstance falls back to DemoSdk.
const std::map<AppChannel, SDKBindingItem>& VeltoSdk::_SdkBindings() {
    static const std::map<AppChannel, SDKBindingItem> bindings = {
        {AppChannel::WeChat_VSDK, {"Velto.WXVSDK", true, "w3"}},
        {AppChannel::Vivo_VSDK, {"Velto.VivoVSDK", true, "v3"}},
        {AppChannel::Oppo_VSDK, {"Velto.OppoVSDK", true, "o3"}},
        {AppChannel::QRTGoogle, {"Velto.QRTGoogleSdk", false, "g2"}},
        {AppChannel::Kel, {"Velto.KelSdk", false, "a"}},
        {AppChannel::Android_Light, {"Velto.LightSdk", false, "a2"}},
        {AppChannel::Douyin_VSDK_Android, {"Velto.DouyinVSDK", true, "d2"}},
        {AppChannel::Douyin_VSDK_IOS, {"Velto.DouyinVSDK", true, "di2"}},
        {AppChannel::IOS_WKRB_China, {"Velto.IOSWKRBSdk", false, "iwc"}},
        {AppChannel::IOS_WKRB_Sea, {"Velto.IOSWKRBSdk", false, "iws"}},
        {AppChannel::Kuaishou_VSDK_Android, {"Velto.KuaishouVSDK", true, "k"}},
        {AppChannel::Kuaishou_VSDK, {"Velto.KuaishouWebVSDK", true, "k2"}},
        {AppChannel::Huawei_VSDK, {"Velto.HuaweiVSDK", true, "h"}},
        {AppChannel::Bilibili_VSDK, {"Velto.BilibiliVSDK", true, "b"}},
    };
    return bindings;
}

VeltoSdk* VeltoSdk::Instance() {
    // A call to Instance() from inside Init finds _instance set here and returns, so it does not
    // reach for the lock that is still held.
    if (!_instance) {
        std::lock_guard lock(_lock);
        if (!_instance) {
            engine::GameObject* object = engine::GameObject::Create("VeltoSdk");
            // Known before Init runs, so a call made during Init finds this facade.
            _instance = object->AddComponent<VeltoSdk>();
            _instance->Init();
        }
    }
    return _instance.get();
}

AppChannel VeltoSdk::Channel() { return AppConfig::CHANNEL(); }

void VeltoSdk::Log(const std::string& content) {
    if (LOG_MODE) engine::Log::Info("[VELTO_ONDRA] " + content);
}

const SdkClassRegistry::Factory* VeltoSdk::GetTypeByFullName(const std::string& fullName) {
    return SdkClassRegistry::Find(fullName);
}

// A channel without a row counts as having no archives of its own. Kel has a row with false, so it
// uses the local server; WeChat_VSDK has true and does not.
bool VeltoSdk::UseLocalHostCloudArchiveServer() {
    const auto row = _SdkBindings().find(Channel());
    return row == _SdkBindings().end() || !row->second.IsSupportCloudArchive;
}

// The order matters: the archive server is started before the channel object exists, so it is
// there when the channel's OnCreate runs, and the debug switch is read before BuildSdkInstance so
// that what a channel logs while starting is printed.
void VeltoSdk::Init() {
    engine::Object::DontDestroyOnLoad(gameObject());
    InitializeLocalHostCloudArchiveServer();
    engine::Log::InfoF("[VeltoSdk] Channel:{0}", ToString(Channel()));
    TryOpenDebugMode();
    BuildSdkInstance();
}

void VeltoSdk::InitializeLocalHostCloudArchiveServer() {
    // On channels with archives of their own the server pointer stays empty, which is why its
    // users test it.
    if (!UseLocalHostCloudArchiveServer()) return;
    Log(fmt::format("[VeltoSdk] 渠道：{0} 不支持云存档功能改用本地云存档服务器", ToString(Channel())));
    _localHostCloudArchiveServer = LocalHostCloudArchiveServer::Instance();
    _localHostCloudArchiveServer->StartServer(30);
}

void VeltoSdk::TryOpenDebugMode() {
    // Only the game's own data folder counts: a switch where other programs can write would let them open
    // the SDK log.
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing, so an
    // unreadable folder leaves the switch as it was and start-up goes on.
    if (std::filesystem::exists(engine::DataFolder::Path() / "veltosdk_debug.bin", ec)) {
        engine::Log::Info("发现veltosdk_debug.bin or veltosdk_debug.txt 开启动态调试模式");
        LOG_MODE = true;
    }
}

// Leaves _sdk filled on each path: the bound class when the registry has it and it is a BaseSdk,
// DemoSdk otherwise. Later calls can therefore count on a channel object once Init has returned.
void VeltoSdk::BuildSdkInstance() {
    const auto row = _SdkBindings().find(Channel());
    if (row == _SdkBindings().end()) {
        // Tells a number that is no channel at all, where the configuration file is worth naming,
        // from a known channel that merely has no row. Both go on to DemoSdk.
        if (!IsKnown(Channel())) {
            engine::Log::ErrorF("[VeltoSdk] {0}: CHANNEL: {1} is no channel",
                                engine::Resources::FileOf(AppConfigAsset::ResourcePath).string(),
                                static_cast<int>(Channel()));
        }
        engine::Log::ErrorF("未绑定SDK Class Channel:{0} 采用默认实现：DemoSdk", ToString(Channel()));
        _sdk = std::make_unique<DemoSdk>();
    } else {
        // The game's pay and gift handlers are made by class name and owned by the listener, which
        // must exist before OnCreate receives a pointer to it.
        std::unique_ptr<IOnPayResult> payResult = CreateInstance<IOnPayResult>(PAY_RESULT_CLASS_NAME);
        std::unique_ptr<IOnGiftResult> giftResult = CreateInstance<IOnGiftResult>(GIFT_RESULT_CLASS_NAME);
        _sdkListener = std::make_unique<BaskSdkListener>(std::move(payResult), std::move(giftResult));
        if (const SdkClassRegistry::Factory* type = GetTypeByFullName(row->second.ClassFullName)) {
            engine::Log::InfoF("[VELTO_ONDRA_TOOL] 构建sdk实例 {0}", row->second.ClassFullName);
            std::unique_ptr<SdkObject> object = (*type)();
            // Ownership moves over after the cast has succeeded. If the class is no BaseSdk, the
            // object is destroyed at the end of this block and _sdk stays empty, which the test
            // below turns into DemoSdk.
            if (auto* channel = dynamic_cast<BaseSdk*>(object.get())) {
                object.release();
                _sdk.reset(channel);
            }
        }
        if (!_sdk) {
            // A build fault: the class is not in this build or is no channel class. The game still runs.
            engine::Log::ErrorF("[VeltoSdk] no channel class {0}, or it is not a BaseSdk; using the default: DemoSdk",
                                row->second.ClassFullName);
            _sdk = std::make_unique<DemoSdk>();
        }
    }
    // The listener is null here for a channel without a row, as that branch makes none. The facade
    // keeps ownership, so the channel must not delete it.
    _sdk->OnCreate(_sdkListener.get());
}

// Null on channels that store cloud archives themselves.
LocalHostCloudArchiveServer* VeltoSdk::localHostCloudArchiveServer() const {
    return _localHostCloudArchiveServer.get();
}

// Without a channel object, as during Init, the request is dropped and neither callback runs. The
// same holds for the forwards below that have no other branch.
void VeltoSdk::InitSdk(SdkAction success, SdkAction fail) {
    if (_sdk) _sdk->InitSdk(std::move(success), std::move(fail));
}

// Joins version, build time, channel tag and build type. On Kel, version "1.2", build time "55"
// and a build type spelled "Release" give "1.2.55_a_release".
std::string VeltoSdk::GetVersionCode() {
    const auto row = _SdkBindings().find(Channel());
    std::string buildType = ToString(AppConfig::BUILD_TYPE());
    std::transform(buildType.begin(), buildType.end(), buildType.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string code = AppConfig::VERSION() + "." + AppConfig::BUILD_DATE_TIME() + "_" +
                             (row == _SdkBindings().end() ? "unknown" : row->second.Abbreviation) + "_" + buildType;
    Log("[SDK调用成功] GetVersionCode result：" + code);
    return code;
}

// Copies are kept for OnRewardVideoCallBack before the originals are moved into the channel;
// swapping the steps would store emptied callbacks. A further ShowVideo replaces the kept pair, so
// a late result then reaches the newer request's callbacks.
void VeltoSdk::ShowVideo(const std::string& sceneName, SdkAction success, SdkAction fail) {
    _videoSuccess = success;
    _videoFail = fail;
    if (_sdk) _sdk->ShowVideo(sceneName, std::move(success), std::move(fail));
}

// Without a channel object the answer is false, so callers need no check of their own; the other
// yes/no queries that test _sdk this way behave alike.
bool VeltoSdk::GetVideoFlag() { return _sdk && _sdk->HasVideo(); }

bool VeltoSdk::HasVideo() {
    // Written whatever LOG_MODE says, so code that polls should call GetVideoFlag, which gives the
    // same answer without the line.
    engine::Log::Info("[SDK调用成功] HasVideo 已过时 请改用 GetVideoFlag");
    return GetVideoFlag();
}

bool VeltoSdk::GetIntersFlag() { return _sdk && _sdk->HasInters(); }

bool VeltoSdk::HasInters() {
    engine::Log::Info("[SDK调用成功] HasInters 已过时 请改用 GetIntersFlag");
    return GetIntersFlag();
}

void VeltoSdk::ShowInters(const std::string& sceneName, SdkAction onClose) {
    // Drops the show callback an earlier ShowInterstitial may have left, since this form has none
    // and the members should describe the current advert.
    _interOnShow = nullptr;
    _intersClose = onClose;
    if (_sdk) _sdk->ShowInters(sceneName, std::move(onClose));
}

void VeltoSdk::ShowInterstitial(const std::string& sceneName, SdkAction onShow, SdkAction onClose) {
    _interOnShow = onShow;
    // The kept copy is the one OnExtraCallBack runs when an advert's closing is reported to the
    // facade.
    _intersClose = onClose;
    if (_sdk) _sdk->ShowInterstitial(sceneName, std::move(onShow), std::move(onClose));
}

void VeltoSdk::ShowBanner(BannerType bannerType) {
    if (_sdk) _sdk->ShowBanner(bannerType);
}

void VeltoSdk::HideBanner() {
    if (_sdk) _sdk->HideBanner();
}

bool VeltoSdk::GetPatchAdFlag() { return _sdk && _sdk->GetPatchAdFlag(); }

void VeltoSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                           float widthNormalize, float heightNormalize) {
    if (_sdk) _sdk->ShowPatchAd(scene, type, xNormalize, yNormalize, widthNormalize, heightNormalize);
}

void VeltoSdk::HidePatchAd() {
    if (_sdk) _sdk->HidePatchAd();
}

bool VeltoSdk::GetBigNativeFlag() { return _sdk && _sdk->HasBigNative(); }

bool VeltoSdk::HasBigNative() {
    engine::Log::Info("[SDK调用成功] HasBigNative 已过时,请改用GetBigNativeFlag");
    return GetBigNativeFlag();
}

// Channels expect a scene name, so a caller that gives none is passed on as "unknown".
void VeltoSdk::ShowBigNative() { ShowBigNative("unknown"); }

void VeltoSdk::ShowBigNative(const std::string& scene) {
    if (_sdk) _sdk->ShowBigNative(scene);
}

void VeltoSdk::HideBigNative() {
    if (_sdk) _sdk->HideBigNative();
}

void VeltoSdk::ShowFloatIconAd(float posX, float posY) {
    if (_sdk) _sdk->ShowFloatIconAd(posX, posY);
}

void VeltoSdk::HideFloatIcon() {
    if (_sdk) _sdk->HideFloatIcon();
}

void VeltoSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)> success, SdkAction fail) {
    if (_sdk) _sdk->LoginGoogle(std::move(success), std::move(fail));
}

// Unlike ShowVideo, this keeps no copy: the callbacks belong to the channel alone, and the answer
// has to come from there.
void VeltoSdk::Login(SdkAction success, SdkAction fail) {
    if (_sdk) _sdk->Login(std::move(success), std::move(fail));
}

bool VeltoSdk::HasExit() { return _sdk && _sdk->HasExit(); }

void VeltoSdk::Exit() {
    if (_sdk) _sdk->Exit();
}

bool VeltoSdk::IsSupportExitRetention() { return _sdk && _sdk->IsSupportExitRetention(); }

void VeltoSdk::PopUpExitRetention() {
    if (_sdk) _sdk->PopUpExitRetention();
}

bool VeltoSdk::HasGameCounsel() { return _sdk && _sdk->HasGameCounsel(); }

void VeltoSdk::OpenNativeReview() {
    if (_sdk) _sdk->OpenNativeReview();
}

void VeltoSdk::ShowPrivacy() {
    if (_sdk) _sdk->ShowPrivacy();
}

bool VeltoSdk::IsEURegion() { return _sdk && _sdk->IsEURegion(); }

bool VeltoSdk::HasMoreGame() { return _sdk && _sdk->HasMoreGame(); }

void VeltoSdk::OpenMoreGame() {
    if (_sdk) _sdk->OpenMoreGame();
}

bool VeltoSdk::GetSpecialGameSwitch() { return _sdk && _sdk->GetSpecialGameSwitch(); }

// Takes no callbacks. KelSdk reports the outcome through the results in the listener bundle that
// BuildSdkInstance filled.
void VeltoSdk::Pay(std::int32_t price, const std::string& productId, const std::string& productName,
                   const std::string& productDesc) {
    if (_sdk) _sdk->Pay(price, productId, productName, productDesc);
}

void VeltoSdk::RequestProductInfo(RequestProductInfoResult complete) {
    if (_sdk) _sdk->RequestProductInfo(std::move(complete));
    else if (complete) complete(true, {});
}

void VeltoSdk::Gift(const std::string& giftCode) {
    if (_sdk) _sdk->Gift(giftCode);
}

bool VeltoSdk::CanGift() { return _sdk && _sdk->CanGift(); }

ChannelName VeltoSdk::GetChannelName() { return _sdk ? _sdk->GetChannelName() : ChannelName::Unknown; }

// The fallback may call GetChannelName on this facade. That does not lead back here: it gives
// Unknown without a channel object, so Kel and Android_Light then answer false.
bool VeltoSdk::IsSeaApp() { return _sdk ? _sdk->IsSeaApp() : CommonTool::IsSeaApp(); }

std::string VeltoSdk::GetDeviceUniqueID() {
    std::optional<std::string> id = _sdk ? _sdk->GetDeviceUniqueID() : std::nullopt;
    // A channel declines by returning no value. An empty text counts as an answer and is returned
    // as it is.
    return id ? *id : DeviceUniqueIdentifier::Get();
}

// The time does not depend on a channel, so without one the request goes to HttpApi and the
// callbacks are handed over just the same.
void VeltoSdk::GetNTP(std::function<void(std::int64_t)> success, SdkTextAction fail) {
    if (_sdk) _sdk->GetNTP(std::move(success), std::move(fail));
    else HttpApi::GetNTP(std::move(success), std::move(fail));
}

void VeltoSdk::GetIp(SdkTextAction success, SdkTextAction fail) {
    if (_sdk) _sdk->GetIp(std::move(success), std::move(fail));
    else HttpApi::GetIpOrLocalHost(std::move(success), std::move(fail));
}

void VeltoSdk::HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                       SdkTextAction fail, const HttpHeader& header, int timeOut) {
    // The channel's own transport comes first. The _httpClient member serves the other branch, so
    // a request made before the channel object exists is still passed on.
    if (_sdk) _sdk->HttpGet(url, std::move(success), std::move(fail), header, timeOut);
    else VHttpClient::Kept(_httpClient).Get(url, std::move(success), std::move(fail), header, timeOut);
}

void VeltoSdk::HttpPost(const std::string& url, const std::string& data,
                        std::function<void(const HttpPostSuccessResult&)> success, SdkTextAction fail,
                        const HttpHeader& header, int timeOut) {
    if (_sdk) _sdk->HttpPost(url, data, std::move(success), std::move(fail), header, timeOut);
    else VHttpClient::Kept(_httpClient).Post(url, data, std::move(success), std::move(fail), header, timeOut);
}

int VeltoSdk::ShowToast(const std::string& text, bool blocksRaycasts, float duration) {
    // The fallback takes no blocksRaycasts, so that setting has an effect only where a channel
    // object receives it.
    return _sdk ? _sdk->ShowToast(text, blocksRaycasts, duration) : ToastGUI::Instance()->ShowToast(text, duration);
}

// Sends one field. A missing value becomes 1, so field "from" with an empty text is sent as from =
// 1, while 0 and false go out unchanged. The payload form below does no such replacement and
// passes an empty text on.
void VeltoSdk::Track(const std::string& eventName, const std::string& field, const SdkValue& value,
                     EventLevel level) {
    KVItems items;
    items.Add(field, IsMissing(value) ? SdkValue(1) : value);
    Track(eventName, items, level);
}

void VeltoSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (_sdk) _sdk->Track(eventName, items, level);
}

// Takes keys and values in turn in one flat list and sends the event at the lowest level.
void VeltoSdk::DoEventMultiple(const std::string& eventName, const std::vector<SdkValue>& keyValues) {
    Track(eventName, ObjectsToKvItems(keyValues), EventLevel::Level_0);
}

// The other user property methods end in this one, so the switch tested here covers them all.
void VeltoSdk::TrackUserProperty(const KVItems& items) {
    if (!UserPropertyIsEnable) {
        Log("[VeltoSdk] 用户属性开关已关闭，略过上报");
        return;
    }
    if (_sdk) _sdk->TrackUserProperty(items);
}

void VeltoSdk::TrackUserProperty(const std::string& property, const SdkValue& value) {
    KVItems items;
    items.Add(property, value);
    TrackUserProperty(items);
}

void VeltoSdk::SetUserProperty(const KVItems& items) { TrackUserProperty(items); }

void VeltoSdk::SetUserProperty(const std::vector<SdkValue>& data) {
    // The switch is tested beforehand to spare the conversion of a list that would be thrown away;
    // the skip message above is then not logged either.
    if (UserPropertyIsEnable) TrackUserProperty(ObjectsToKvItems(data));
}

// Pairs the list up: {"a", 1, "b", 2, "c"} gives a = 1 and b = 2, and the last "c" is ignored for
// want of a value. Keys pass through TextOf, so the number 5 becomes the key "5" and null an empty
// key, which is skipped.
KVItems VeltoSdk::ObjectsToKvItems(const std::vector<SdkValue>& keyValues) {
    KVItems items;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number on an empty
    // list.
    for (std::size_t i = 0; i + 1 < keyValues.size(); i += 2) {
        const std::string key = TextOf(keyValues[i]);
        // A key given twice keeps its first value.
        if (key.empty() || items.Find(key)) continue;
        items.Add(key, keyValues[i + 1]);
    }
    return items;
}

// Sets the channel's answer against a time-out. Both lambdas share one handler, which lives until
// the last of them is gone. The time-out answers with an empty text, as does a call without a
// channel object, so callers must take "" to mean that no configuration came.
void VeltoSdk::RequestRemoteConfig(SdkTextAction complete, float timeOut) {
    if (!_sdk) {
        if (complete) complete("");
        return;
    }
    auto handler = std::make_shared<ActionHandler<std::string>>(std::move(complete));
    _sdk->RequestRemoteConfig([handler](const std::string& text) { handler->Invoke(text, true); });
    // Real time: a paused game must not hold back the start-up's remote configuration.
    if (handler->Complete) StartCoroutine(AfterSeconds(timeOut, true, [handler] { handler->Invoke("", true); }));
}

void VeltoSdk::CloudArchive_Initialize(SdkAction success, SdkTextAction fail) {
    // The local server was started during Init, so there is nothing to wait for and success is
    // reported within this call.
    if (UseLocalHostCloudArchiveServer()) {
        if (success) success();
    } else if (_sdk) {
        _sdk->CloudArchive_Initialize(std::move(success), std::move(fail));
    }
}

void VeltoSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)> success,
                                    SdkTextAction fail) {
    // The table picks the store, and the calls below repeat the same test, so that keys, reads and
    // writes go to the same place. If no server was started, the call goes on to the channel.
    if (UseLocalHostCloudArchiveServer() && _localHostCloudArchiveServer) {
        _localHostCloudArchiveServer->GetKeys(success, fail);
    } else if (_sdk) {
        _sdk->CloudArchive_GetKeys(std::move(success), std::move(fail));
    }
}

void VeltoSdk::CloudArchive_GetData(const std::string& key,
                                    std::function<void(const CloudArchiveGetDateResult&)> success,
                                    SdkTextAction fail) {
    if (UseLocalHostCloudArchiveServer() && _localHostCloudArchiveServer) {
        _localHostCloudArchiveServer->GetData(key, success, fail);
    } else if (_sdk) {
        _sdk->CloudArchive_GetData(key, std::move(success), std::move(fail));
    }
}

// No callback is taken, so the caller learns nothing here about whether the write succeeded.
void VeltoSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string& content) {
    if (UseLocalHostCloudArchiveServer() && _localHostCloudArchiveServer) {
        _localHostCloudArchiveServer->SetData(key, version, content);
    } else if (_sdk) {
        _sdk->CloudArchive_SetData(key, version, content);
    }
}

void VeltoSdk::CloudArchive_UploadSync() {
    if (UseLocalHostCloudArchiveServer() && _localHostCloudArchiveServer) {
        _localHostCloudArchiveServer->UploadSync();
    } else if (_sdk) {
        _sdk->CloudArchive_UploadSync();
    }
}

// Serves results reported to the facade rather than through the callbacks the channel was given;
// it runs those kept by the latest ShowVideo.
void VeltoSdk::OnRewardVideoCallBack(bool success) {
    if (success) InvokeVideoSuccess();
    else InvokeVideoFail();
}

// The requester's callback runs before the event, so listeners of the event see the state after
// the reward was handled. The callback stays stored until the next ShowVideo replaces it.
void VeltoSdk::InvokeVideoSuccess() {
    if (_videoSuccess) _videoSuccess();
    OnVideoRewardSuccessEvent.Invoke();
}

// Tells the requester alone; the success event has no counterpart for a failure.
void VeltoSdk::InvokeVideoFail() {
    if (_videoFail) _videoFail();
}

// Code 0 means the interstitial was closed and runs the kept callback. Other codes, and the text,
// are ignored.
void VeltoSdk::OnExtraCallBack(int code, const std::string&) {
    if (code == 0 && _intersClose) _intersClose();
}

// Waits in game time, not real time, so a paused game holds the callback back, unlike the time-out
// in RequestRemoteConfig.
void VeltoSdk::WaitTo(float time, SdkAction callback) { StartCoroutine(AfterSeconds(time, false, std::move(callback))); }

void VeltoSdk::StartDelayedCallback(float delay, SdkAction callback) {
    // Refused before a coroutine is started, which would otherwise wait for nothing. The message
    // shows up when LOG_MODE is on.
    if (!callback) {
        Log("Callback is null. No action will be executed.");
        return;
    }
    WaitTo(delay, std::move(callback));
}
