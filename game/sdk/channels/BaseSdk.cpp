/*
 * Answers for a channel class wherever it does not override an operation. The common path is a log
 * line through the local Log helper, then a neutral return value or a callback run on the spot. A
 * few defaults do real work instead: remote configuration comes from a local file, HTTP requests
 * share one client held by this object, and toasts, network time and the address are passed to
 * their own helpers. OnCreate with the listener has to run before SdkListener() returns anything
 * but null.
 */
#include "game/sdk/channels/BaseSdk.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/UrlText.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "game/sdk/results/BaskSdkListener.h"
#include "game/sdk/facade/CommonTool.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"
#include "game/sdk/http/HttpApi.h"
#include "game/sdk/platform/ToastGUI.h"
#include "game/sdk/http/VHttpClient.h"
#include "game/sdk/facade/VeltoSdk.h"

namespace {

// Unqualified Log in this file means this helper, which adds the tag and passes the line to
// VeltoSdk::Log; engine::Log is a different one.
void Log(std::string_view line) { VeltoSdk::Log(std::string("[BaseSdk] ").append(line)); }

// Headers may carry credentials: the log shows their names, never their values.
std::string Redacted(const HttpHeader& header) {
    // Starting from an explicit object makes an empty header print as {} rather than null. A
    // header Accept: text/html prints as {"Accept":"***"}.
    nlohmann::ordered_json names = nlohmann::ordered_json::object();
    for (const auto& entry : header) names[entry.first] = "***";
    return names.dump();
}

// The text of a readable file, or nothing.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // The error code overload keeps a bad path from throwing; it simply counts as no regular file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // This catches a file that exists but could not be opened. An empty file passes and gives an
    // empty text, which is not the same as nothing.
    if (!in) return std::nullopt;
    return text.str();
}

}  // namespace

// Lets subclasses and the class's other source files write with the same tag, since the helper
// above is local to this file.
void BaseSdk::DefaultLog(std::string_view line) { Log(line); }

bool BaseSdk::Refused(std::string_view line) {
    Log(line);
    return false;
}

void BaseSdk::Failed(std::string_view line, const SdkTextAction& fail, const std::string& text) {
    Log(line);
    if (fail) fail(text);
}

void BaseSdk::OnCreate(BaskSdkListener* sdkListener) {
    // Stored before the channel's own OnCreate() runs, so that code can already use SdkListener().
    // Only the raw pointer is kept and this class does not delete it, so the bundle must outlive
    // its use.
    _sdkListener = sdkListener;
    OnCreate();
}

void BaseSdk::LoginGoogle(std::function<void(const std::string&, const std::string&)>, SdkAction) {
    Log("LoginGoogle 空实现！");
}

void BaseSdk::Login(SdkAction, SdkAction) { Log("Login 空实现！"); }

void BaseSdk::ShowVideo(const std::string& sceneName, SdkAction, SdkAction fail) {
    Log("ShowVideo 不支持！触发失败回调 sceneName：" + sceneName);
    // The success callback is ignored, so code that grants a reward on success grants none.
    if (fail) fail();
}

bool BaseSdk::HasVideo() { return Refused("HasVideo 不支持！默认返回false"); }

bool BaseSdk::HasInters() { return Refused("HasInters 不支持！默认返回false"); }

void BaseSdk::ShowInters(const std::string& scene, SdkAction onClose) {
    Log("ShowInters 不支持！触发关闭回调 scene：" + scene);
    if (onClose) onClose();
}

void BaseSdk::ShowInterstitial(const std::string& sceneName, SdkAction onShow, SdkAction onClose) {
    Log("ShowInterstitial 不支持！触发展示和关闭回调 sceneName：" + sceneName);
    // Show comes before close, as with a real advert, so a caller that pauses on show and resumes
    // on close ends up resumed.
    if (onShow) onShow();
    if (onClose) onClose();
}

void BaseSdk::ShowBanner(BannerType bannerType) {
    Log(fmt::format("ShowBanner 空实现！ bannerType：{0}", ToString(bannerType)));
}

void BaseSdk::HideBanner() { Log("HideBanner 空实现！"); }

bool BaseSdk::HasBigNative() { return Refused("HasBigNative 不支持！默认返回false"); }

void BaseSdk::HideBigNative() { Log("HideBigNative 空实现！"); }

void BaseSdk::ShowBigNative(const std::string& scene) { Log("ShowBigNative 空实现！ scene：" + scene); }

void BaseSdk::ShowFloatIconAd(float posX, float posY) {
    Log(fmt::format("ShowFloatIconAd 空实现！ posX：{0} posY：{1}", posX, posY));
}

void BaseSdk::HideFloatIcon() { Log("HideFloatIcon 空实现！"); }

bool BaseSdk::GetPatchAdFlag() { return Refused("GetNavigateBoxBannerFlag 默认返回:false"); }

void BaseSdk::ShowPatchAd(const std::string& scene, PatchAdType type, float xNormalize, float yNormalize,
                          float widthNormalize, float heightNormalize) {
    Log(fmt::format("ShowPatchAd 空实现！ scene：{0} type：{1} xNormalize：{2} yNormalize：{3} widthNormalize：{4} "
                    "heightNormalize：{5}",
                    scene, ToString(type), xNormalize, yNormalize, widthNormalize, heightNormalize));
}

void BaseSdk::HidePatchAd() { Log("HidePatchAd 空实现！"); }

bool BaseSdk::IsSupportExitRetention() { return Refused("IsSupportExitRetention 不支持！默认返回false"); }

void BaseSdk::PopUpExitRetention() { Log("PopUpExitRetention 空实现！"); }

bool BaseSdk::HasExit() {
    Log("HasExit 默认返回true");
    return true;
}

void BaseSdk::Exit() {
    Log("Exit 退出游戏");
    engine::Application::Quit();
}

ChannelName BaseSdk::GetChannelName() {
    Log("GetChannelName 不支持！默认返回Unknown");
    return ChannelName::Unknown;
}

bool BaseSdk::HasGameCounsel() { return Refused("HasGameCounsel 不支持！默认返回false"); }

void BaseSdk::OpenNativeReview() { Log("OpenNativeReview 不支持！空实现"); }

std::optional<std::string> BaseSdk::GetDeviceUniqueID() {
    Log("GetDeviceUniqueID 返回设备唯一标识");
    return DeviceUniqueIdentifier::Get();
}

void BaseSdk::Pay(std::int32_t price, const std::string& productId, const std::string&, const std::string&) {
    Log(fmt::format("Pay 不支持！空实现 price：{0} productId：{1}", price, productId));
}

void BaseSdk::RequestProductInfo(RequestProductInfoResult complete) {
    Log("RequestProductInfo 不支持！触发失败回调");
    if (complete) complete(false, {});
}

void BaseSdk::Gift(const std::string&) { Log("Gift 不支持！空实现"); }

bool BaseSdk::CanGift() { return Refused("CanGift 不支持！默认返回false"); }

void BaseSdk::TrackUserProperty(const KVItems& items) { Log("TrackUserProperty 空实现！ items：" + items.ToJson()); }

void BaseSdk::Track(const std::string& eventName, const KVItems& items, EventLevel level) {
    Log(fmt::format("Track 空实现！ eventName：{0} items：{1} level：{2}", eventName, items.ToJson(), ToString(level)));
}

void BaseSdk::RequestRemoteConfig(SdkTextAction complete) {
    // A named path is taken as it stands, and a relative one resolves against the working
    // directory. When it cannot be read there is no second try with remote_config.json: the answer
    // is then empty.
    const std::optional<std::string> named = engine::Settings::Find("remote-config");
    const std::filesystem::path path = named ? std::filesystem::path(*named) : engine::DataFolder::Path() / "remote_config.json";
    std::optional<std::string> text = ReadFile(path);
    if (text) {
        Log("RequestRemoteConfig 使用本地配置 " + path.string());
    } else {
        // A missing default file is normal and raises no warning; only a path given through the
        // setting does.
        if (named) engine::Log::WarningF("[BaseSdk] no remote configuration file {0}, answering empty", path.string());
        Log("RequestRemoteConfig  不支持！ 返回空");
    }
    if (complete) complete(text.value_or(""));
}

void BaseSdk::HttpPost(const std::string& url, const std::string& data,
                       std::function<void(const HttpPostSuccessResult&)> success, SdkTextAction fail,
                       const HttpHeader& header, int timeOut) {
    // Only the presence of a body is logged: "***" for one with content, nothing for an empty one.
    Log(fmt::format("HttpPost url:{0} data:{1}  header:{2}", engine::UrlText::ForLog(url),
                    data.size() ? "***" : "", Redacted(header)));
    // Kept gets the member itself, so that the client made on first use is reused by later
    // requests.
    VHttpClient::Kept(_httpClient).Post(url, data, std::move(success), std::move(fail), header, timeOut);
}

void BaseSdk::HttpGet(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                      SdkTextAction fail, const HttpHeader& header, int timeOut) {
    Log(fmt::format("HttpGet url:{0} header:{1}", engine::UrlText::ForLog(url), Redacted(header)));
    VHttpClient::Kept(_httpClient).Get(url, std::move(success), std::move(fail), header, timeOut);
}

int BaseSdk::ShowToast(const std::string& text, bool, float duration) {
    Log(fmt::format("ShowToast text:{0} duration:{1}", text, duration));
    return ToastGUI::Instance()->ShowToast(text, duration);
}

void BaseSdk::CloudArchive_Initialize(SdkAction success, SdkTextAction) {
    Log("CloudArchive_Initialize 默认成功");
    // Succeeds although reading keys or data below fails with "no support", so a successful start
    // does not prove that a cloud archive exists.
    if (success) success();
}

void BaseSdk::CloudArchive_GetKeys(std::function<void(const CloudArchiveGetKeysResult&)>, SdkTextAction fail) {
    Log("CloudArchive_GetKeys 不支持！触发失败回调");
    if (fail) fail("no support");
}

void BaseSdk::CloudArchive_GetData(const std::string& key, std::function<void(const CloudArchiveGetDateResult&)>,
                                   SdkTextAction fail) {
    Log("CloudArchive_GetData 不支持！触发失败回调 key：" + key);
    if (fail) fail("no support");
}

void BaseSdk::CloudArchive_SetData(const std::string& key, std::int64_t version, const std::string&) {
    // The content is left out of the line, so saved data does not reach the log here.
    Log(fmt::format("CloudArchive_SetData 空实现！ key：{0} version：{1}", key, version));
}

void BaseSdk::CloudArchive_UploadSync() { Log("CloudArchive_UploadSync 空实现！"); }

bool BaseSdk::IsSeaApp() {
    const bool flag = CommonTool::IsSeaApp();
    // Spelled out because fmt would print a bool as lower-case true or false.
    Log(fmt::format("IsSeaApp flag = {0}", flag ? "True" : "False"));
    return flag;
}

void BaseSdk::GetNTP(std::function<void(std::int64_t)> success, SdkTextAction fail) {
    Log("GetNTP");
    HttpApi::GetNTP(std::move(success), std::move(fail));
}

void BaseSdk::GetIp(SdkTextAction success, SdkTextAction fail) {
    Log("GetIp");
    HttpApi::GetIpOrLocalHost(std::move(success), std::move(fail));
}

bool BaseSdk::HasMoreGame() { return Refused("HasMoreGame 不支持！默认返回false"); }

void BaseSdk::OpenMoreGame() { Log("OpenMoreGame 空实现！"); }

bool BaseSdk::GetSpecialGameSwitch() { return Refused("GetSpecialGameSwitch 不支持！默认返回false"); }

void BaseSdk::ShowPrivacy() { Log("ShowPrivacy 空实现!"); }

// No region check is made, so false here means unknown rather than outside the region.
bool BaseSdk::IsEURegion() { return Refused("IsEURegion 不支持! 默认返回false"); }
