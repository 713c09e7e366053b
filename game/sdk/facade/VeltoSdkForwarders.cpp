/*
 * Carries the facade's simpler operations to the channel object held in _sdk, and settles what a
 * caller gets when there is none. Most methods go through two helpers: Ask returns the channel's
 * answer or a fallback, and Tell calls the channel or does nothing. Methods whose caller must hear
 * back even without a channel test _sdk themselves and answer through Run or a direct call. Some
 * analytics, share and club-data methods first reshape their arguments and then go on to another
 * method of the class. Nothing is queued, so a request made while _sdk is null is lost, not sent
 * later.
 */
#include <algorithm>
#include <utility>

#include "engine/platform/DeviceInfo.h"
#include "game/sdk/facade/VeltoSdk.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"

namespace {

// The channel's answer, or `fallback` without a channel.
template <class R, class... Params, class... Args>
R Ask(BaseSdk* sdk, R fallback, R (BaseSdk::*operation)(Params...), Args&&... args) {
    // R is deduced from both the fallback and the operation, so the two types must match exactly:
    // 0.0f for a float operation, since a plain 0 would not compile. The fallback is an ordinary
    // argument and is therefore built by the caller even when a channel answers; where that costs
    // something, test _sdk instead.
    return sdk ? (sdk->*operation)(std::forward<Args>(args)...) : fallback;
}

// Calls a void operation of the channel, or does nothing without one. Callbacks among the
// arguments are then dropped unheard, `fail` included, so an operation whose caller waits for an
// answer needs its own test of _sdk.
template <class... Params, class... Args>
void Tell(BaseSdk* sdk, void (BaseSdk::*operation)(Params...), Args&&... args) {
    // std::move at the call sites is only a cast; a callback really changes hands here, when the
    // channel's parameter is built from it. Strings and lists passed as lvalues are forwarded as
    // lvalues and stay the caller's.
    if (sdk) (sdk->*operation)(std::forward<Args>(args)...);
}

// Returns void, which lets a void method leave early with `return Run(fail);`.
void Run(const SdkAction& action) {
    if (action) action();
}

// The overload for callbacks that take a text; the number of arguments picks between the two.
void Run(const SdkTextAction& action, const std::string& text) {
    if (action) action(text);
}

}  // namespace

bool VeltoSdk::IsClickTriggerVideo() { return Ask(_sdk.get(), false, &BaseSdk::IsClickTriggerVideo); }
void VeltoSdk::PhoneVibrate(const std::string& type) { Tell(_sdk.get(), &BaseSdk::PhoneVibrate, type); }
bool VeltoSdk::GetNativeFlag() { return Ask(_sdk.get(), false, &BaseSdk::HasNative); }
void VeltoSdk::ShowNativeAd(const std::string& scene) { Tell(_sdk.get(), &BaseSdk::ShowNativeAd, scene); }
void VeltoSdk::HideNative() { Tell(_sdk.get(), &BaseSdk::HideNative); }
bool VeltoSdk::GetTemplateAdFlag() { return Ask(_sdk.get(), false, &BaseSdk::GetTemplateAdFlag); }
void VeltoSdk::ShowTemplateAd(const std::string& scene) { Tell(_sdk.get(), &BaseSdk::ShowTemplateAd, scene); }
void VeltoSdk::HideTemplateAd() { Tell(_sdk.get(), &BaseSdk::HideTemplateAd); }
bool VeltoSdk::GetNativeIconFlag() { return Ask(_sdk.get(), false, &BaseSdk::GetNativeIconFlag); }
void VeltoSdk::ShowNativeIcon(const std::string& scene, float spx, float spy) {
    Tell(_sdk.get(), &BaseSdk::ShowNativeIcon, scene, spx, spy);
}
void VeltoSdk::HideNativeIcon() { Tell(_sdk.get(), &BaseSdk::HideNativeIcon); }
bool VeltoSdk::GetNativeIcon2Flag() { return Ask(_sdk.get(), false, &BaseSdk::GetNativeIcon2Flag); }
void VeltoSdk::ShowNativeIcon2(const std::string& scene, float spx, float spy) {
    Tell(_sdk.get(), &BaseSdk::ShowNativeIcon2, scene, spx, spy);
}
void VeltoSdk::HideNativeIcon2() { Tell(_sdk.get(), &BaseSdk::HideNativeIcon2); }
bool VeltoSdk::GetBlockFlag() { return Ask(_sdk.get(), false, &BaseSdk::GetBlockFlag); }
void VeltoSdk::ShowBlock(const std::string& scene) { Tell(_sdk.get(), &BaseSdk::ShowBlock, scene); }
void VeltoSdk::HideBlock() { Tell(_sdk.get(), &BaseSdk::HideBlock); }
void VeltoSdk::ShowRewardInters(const std::string& sceneName, SdkAction success, SdkAction fail) {
    // Without a channel neither callback runs. HasRewardInters answers false in that state, so a
    // caller that asks it first does not end up waiting.
    Tell(_sdk.get(), &BaseSdk::ShowRewardInters, sceneName, std::move(success), std::move(fail));
}
bool VeltoSdk::GetRewardIntersFlag() { return Ask(_sdk.get(), false, &BaseSdk::HasRewardInters); }
bool VeltoSdk::HasRewardInters() { return Ask(_sdk.get(), false, &BaseSdk::HasRewardInters); }

void VeltoSdk::OpenReview() { Tell(_sdk.get(), &BaseSdk::OpenReview); }
void VeltoSdk::OpenStore(const std::string& pkm) { Tell(_sdk.get(), &BaseSdk::OpenStore, pkm); }
bool VeltoSdk::IsAvailableNewVersion() { return Ask(_sdk.get(), false, &BaseSdk::IsAvailableNewVersion); }
void VeltoSdk::StartUpdateNewVersion() { Tell(_sdk.get(), &BaseSdk::StartUpdateNewVersion); }
void VeltoSdk::OpenWifiSettings() { Tell(_sdk.get(), &BaseSdk::OpenWifiSettings); }
void VeltoSdk::OpenPhoneSettings() { Tell(_sdk.get(), &BaseSdk::OpenPhoneSettings); }

std::string VeltoSdk::GetNetWorkCountryIso() {
    // Two cases end in the empty text: no channel, where Ask returns the empty optional, and a
    // channel that returns an empty optional itself. The fallback has to be spelled as an optional
    // because R must equal the operation's return type.
    return Ask(_sdk.get(), std::optional<std::string>(), &BaseSdk::GetNetWorkCountryIso).value_or("");
}
DeviceType VeltoSdk::GetDeviceType() { return Ask(_sdk.get(), DeviceType::UnKnown, &BaseSdk::GetDeviceType); }
NetworkType VeltoSdk::GetNetworkType() { return Ask(_sdk.get(), NetworkType::UnKnown, &BaseSdk::GetNetworkType); }
std::string VeltoSdk::GetSDKUserID() {
    // Only an absent value is replaced: a channel that returns a present but empty string has that
    // string passed on, not the device identifier. The argument of value_or is evaluated before
    // the choice is made, so DeviceUniqueIdentifier::Get() runs on each call, even when the
    // channel supplied an ID.
    return Ask(_sdk.get(), std::optional<std::string>(), &BaseSdk::GetSDKUserID).value_or(DeviceUniqueIdentifier::Get());
}
std::string VeltoSdk::GetSdkUID() {
    return Ask(_sdk.get(), std::optional<std::string>(), &BaseSdk::GetSdkUID).value_or(DeviceUniqueIdentifier::Get());
}
std::string VeltoSdk::GetSDKUserPicUrl() { return Ask(_sdk.get(), std::string(), &BaseSdk::GetSDKUserPicUrl); }
engine::Vector2 VeltoSdk::GetMiniGameScreenSize() {
    // Read anew on each call, and also when a channel answers, because the fallback must exist
    // before Ask is entered.
    const engine::Vector2 screen(static_cast<float>(engine::DeviceInfo::ScreenWidth()),
                                 static_cast<float>(engine::DeviceInfo::ScreenHeight()));
    return Ask(_sdk.get(), screen, &BaseSdk::GetMiniGameScreenSize);
}
// Written as a conditional rather than with Ask so that ThisDeviceInfo() runs only when there is
// no channel.
DeviceInfo VeltoSdk::GetDeviceInfo() { return _sdk ? _sdk->GetDeviceInfo() : BaseSdk::ThisDeviceInfo(); }
// Without a channel this gives a default-constructed Rect; the screen size is not consulted here,
// unlike in GetMiniGameScreenSize.
engine::Rect VeltoSdk::GetSafeArea() { return Ask(_sdk.get(), engine::Rect(), &BaseSdk::GetSafeArea); }

bool VeltoSdk::CanRecord() { return Ask(_sdk.get(), false, &BaseSdk::CanRecord); }
bool VeltoSdk::StartRecord() { return Ask(_sdk.get(), false, &BaseSdk::StartRecord); }
// Without a channel StartRecord answers false but this answers true, so a stop that follows a
// refused start still counts as done.
bool VeltoSdk::StopRecord() { return Ask(_sdk.get(), true, &BaseSdk::StopRecord); }
float VeltoSdk::GetRecordDuration() { return Ask(_sdk.get(), 0.0f, &BaseSdk::GetRecordDuration); }
bool VeltoSdk::CanShareRecord() { return Ask(_sdk.get(), false, &BaseSdk::CanShareRecord); }
void VeltoSdk::ShareRecord(SdkAction success, SdkTextAction fail, SdkAction cancel, const std::string& title,
                           const std::vector<std::string>& topics) {
    // None of the three callbacks runs without a channel. CanShareRecord answers false then and is
    // the way to find out beforehand.
    Tell(_sdk.get(), &BaseSdk::ShareRecord, std::move(success), std::move(fail), std::move(cancel), title, topics);
}
void VeltoSdk::ClearRecord() { Tell(_sdk.get(), &BaseSdk::ClearRecord); }

void VeltoSdk::OpenCustomerServiceConversation(SdkAction success, SdkAction fail) {
    // Tell would drop `fail` here, so the missing channel is handled first. `fail` then runs
    // before this method returns, and the caller must be ready for that.
    if (!_sdk) return Run(fail);
    _sdk->OpenCustomerServiceConversation(std::move(success), std::move(fail));
}
bool VeltoSdk::HasCustomerServiceConversation() {
    return Ask(_sdk.get(), false, &BaseSdk::HasCustomerServiceConversation);
}
void VeltoSdk::OpenCustomerService(SdkAction success, SdkAction fail) {
    if (!_sdk) return Run(fail);
    _sdk->OpenCustomerService(std::move(success), std::move(fail));
}
bool VeltoSdk::HasCustomerService() { return Ask(_sdk.get(), false, &BaseSdk::HasCustomerService); }
bool VeltoSdk::IsSupportShortcut() { return Ask(_sdk.get(), false, &BaseSdk::IsSupportShortcut); }
void VeltoSdk::CreateShortcut(SdkAction success, SdkAction fail) {
    // Unlike the customer-service requests, this leaves `fail` uncalled without a channel;
    // IsSupportShortcut answers false in that case. AddCommonUse and IsSupportCommonUse pair up in
    // the same way.
    Tell(_sdk.get(), &BaseSdk::CreateShortcut, std::move(success), std::move(fail));
}
bool VeltoSdk::IsSupportCommonUse() { return Ask(_sdk.get(), false, &BaseSdk::IsSupportCommonUse); }
void VeltoSdk::AddCommonUse(SdkAction success, SdkAction fail) {
    Tell(_sdk.get(), &BaseSdk::AddCommonUse, std::move(success), std::move(fail));
}

void VeltoSdk::RequestSubscribeStates(RequestSubscribeStatesResult complete, bool requestNew) {
    // `complete` is moved from only on this path, which returns at once, so the line below still
    // holds the caller's callback intact.
    if (_sdk) return _sdk->RequestSubscribeStates(std::move(complete), requestNew);
    if (complete) complete(true, {});
}
void VeltoSdk::RestoreCompletedPayInfo(SdkAction success, SdkTextAction fail) {
    if (!_sdk) return Run(fail, "no support");
    _sdk->RestoreCompletedPayInfo(std::move(success), std::move(fail));
}
void VeltoSdk::SkipSubscribePage() {
    Log("[SDK调用成功] SkipSubscribePage");
    Tell(_sdk.get(), &BaseSdk::SkipSubscribePage);
}
void VeltoSdk::GetSubsidyInfo(std::function<void(const SubsidyInfoResult&)> success, SdkTextAction fail) {
    Tell(_sdk.get(), &BaseSdk::GetSubsidyInfo, std::move(success), std::move(fail));
}
void VeltoSdk::RequestSubscribeMessage(const std::vector<std::string>& tmplIds,
                                       std::function<void(const std::map<std::string, std::string>&)> success,
                                       std::function<void(int, const std::string&)> fail) {
    Tell(_sdk.get(), &BaseSdk::RequestSubscribeMessage, tmplIds, std::move(success), std::move(fail));
}

void VeltoSdk::DotEvent(const std::string& eventName, const std::string& field, const std::string& value,
                        EventLevel level) {
    // The value is converted to an SdkValue on the way into Track, so the caller's choice of
    // DotEvent overload decides whether a text, an integer or a float is sent.
    Track(eventName, field, value, level);
}
void VeltoSdk::DotEvent(const std::string& eventName, const std::string& field, std::int32_t value, EventLevel level) {
    Track(eventName, field, value, level);
}
// A double fits the int32 and float overloads equally well, so passing one is ambiguous and does
// not compile: write 1.5f, not 1.5.
void VeltoSdk::DotEvent(const std::string& eventName, const std::string& field, float value, EventLevel level) {
    Track(eventName, field, value, level);
}
void VeltoSdk::DoEventMultipleWithLevel(const std::string& eventName, EventLevel level,
                                        const std::vector<SdkValue>& keyValues) {
    // Goes straight to the channel's Track rather than through the facade's own. The flat list of
    // alternating keys and values is turned into pairs only when there is a channel to receive
    // them.
    if (_sdk) _sdk->Track(eventName, ObjectsToKvItems(keyValues), level);
}
void VeltoSdk::DoEventMultiple(const std::string& eventName, const KVItems& items, EventLevel level) {
    if (_sdk) _sdk->Track(eventName, items, level);
}
void VeltoSdk::TrackSpecial(SpecialEventName eventName, const KVItems& items, EventLevel level) {
    Tell(_sdk.get(), &BaseSdk::TrackSpecial, eventName, items, level);
}

void VeltoSdk::Share(SdkAction success, std::function<void(int, const std::string&)> fail) {
    // Three arguments select the overload below, so this does not call itself; nullptr is
    // converted to an SdkValue and takes the dictionary's place.
    Share(nullptr, std::move(success), std::move(fail));
}
void VeltoSdk::Share(const SdkValue& dictionary, SdkAction success, std::function<void(int, const std::string&)> fail) {
    Tell(_sdk.get(), &BaseSdk::Share, dictionary, std::move(success), std::move(fail));
}
void VeltoSdk::ShareApp(const std::string& title, const std::string& imageUrl, SdkAction success) {
    ShareApp(title, imageUrl, "", std::move(success));
}
void VeltoSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                        SdkAction result) {
    // `result` takes no argument and there is no `fail`, so the callback itself tells the caller
    // nothing but that it was run. Without a channel it is not run.
    Tell(_sdk.get(), &BaseSdk::ShareApp, title, imageUrl, imageUrlId, std::move(result));
}
void VeltoSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    Tell(_sdk.get(), &BaseSdk::SetShareStyle, title, imageUrl, imageUrlId);
}
void VeltoSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                 const std::string& query, SdkAction success) {
    Tell(_sdk.get(), &BaseSdk::ShareAppWithQuery, title, imageUrl, imageUrlId, query, std::move(success));
}
void VeltoSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& taskId, const std::string& ext, SdkAction success) {
    Tell(_sdk.get(), &BaseSdk::ShareAppWithTask, title, imageUrl, imageUrlId, taskId, ext, std::move(success));
}
std::shared_ptr<IWeChatClubBtn> VeltoSdk::CreateWeChatClubButton(int left, int top, int width, int height,
                                                                 const std::string& imageUrl) {
    std::shared_ptr<IWeChatClubBtn> button =
        _sdk ? _sdk->CreateWeChatClubButton(left, top, width, height, imageUrl) : nullptr;
    // The result is never null, so callers can use the button without a test. Each fallback is a
    // new object, not one shared between calls.
    return button ? button : std::make_shared<SimpleWeChatClubBtn>();
}
void VeltoSdk::GetWeChatClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                                 std::function<void(const std::vector<GameClubDataByType>*)> success,
                                 SdkTextAction fail) {
    if (!_sdk) return Run(fail, "no support");
    _sdk->GetWeChatClubData(dataTypeList, std::move(success), std::move(fail));
}

// Asks for one data type and answers its value.
void VeltoSdk::GetWeChatClubDataOf(std::int64_t dataType, std::function<void(std::int64_t)> success,
                                   SdkTextAction fail) {
    // `fail` is copied into the lambda and also passed on its own, so it must not be moved here.
    // It can run for a missing channel, for a failure the channel reports, or for an answer
    // without a usable entry. The lambda holds copies and no `this`, so it stays valid if the
    // answer arrives after this method has returned.
    GetWeChatClubData(
        {{dataType, ""}},
        [dataType, success, fail](const std::vector<GameClubDataByType>* data) {
            // A null list and an empty list are told apart: the empty one passes this test and
            // ends in the other message below.
            if (!data) return Run(fail, "返回数据为null");
            // Searches by type, not by position, so extra entries or another order do no harm, and
            // the first match wins. With dataType 6 and entries (4, 12) and (6, 3), `success` gets
            // 3; with dataType 1 the same list leads to `fail`.
            const auto entry = std::find_if(data->begin(), data->end(),
                                            [&](const GameClubDataByType& d) { return d.dataType == dataType; });
            if (entry == data->end()) return Run(fail, "找不到匹配数据");
            if (success) success(entry->value);
        },
        fail);
}
void VeltoSdk::GetWeChatClubDataJoinTime(std::function<void(std::int64_t)> success, SdkTextAction fail) {
    // This and the next two methods differ only in the type number. Without a channel they end in
    // fail("no support"), which comes from GetWeChatClubData.
    GetWeChatClubDataOf(1, std::move(success), std::move(fail));
}
void VeltoSdk::GetWeChatClubDataPostLikeNumber(std::function<void(std::int64_t)> success, SdkTextAction fail) {
    GetWeChatClubDataOf(4, std::move(success), std::move(fail));
}
void VeltoSdk::GetWeChatClubDataPostPublishNumber(std::function<void(std::int64_t)> success, SdkTextAction fail) {
    GetWeChatClubDataOf(6, std::move(success), std::move(fail));
}

void VeltoSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext,
                               SdkAction success, SdkTextAction fail) {
    // The text is "not support" here and in GetShareTaskDetail, but "no support" in
    // RestoreCompletedPayInfo and GetWeChatClubData. Code that compares the text has to know both.
    if (!_sdk) return Run(fail, "not support");
    _sdk->UploadShareTask(taskId, fromUid, ext, std::move(success), std::move(fail));
}
void VeltoSdk::GetShareTaskDetail(const std::string& taskId,
                                  std::function<void(const std::vector<ShareTaskDetailInfo>&)> success,
                                  SdkTextAction fail) {
    if (!_sdk) return Run(fail, "not support");
    _sdk->GetShareTaskDetail(taskId, std::move(success), std::move(fail));
}
void VeltoSdk::GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)> success,
                           SdkTextAction fail) {
    // From here on through GetGameJson, a missing channel means silence: unlike the share-task
    // requests above, these call no callback at all.
    Tell(_sdk.get(), &BaseSdk::GetRankData, rankData, std::move(success), std::move(fail));
}
void VeltoSdk::UploadUserRankData(const UpScore& upScore, SdkAction success, SdkTextAction fail) {
    Tell(_sdk.get(), &BaseSdk::UploadUserRankData, upScore, std::move(success), std::move(fail));
}
void VeltoSdk::SetImRankData(const ImRankData& imRankData, std::function<void(bool, const std::string&)> action) {
    Tell(_sdk.get(), &BaseSdk::SetImRankData, imRankData, std::move(action));
}
void VeltoSdk::ShowImRankList(const ImRankListInfo& imRankListInfo,
                              std::function<void(bool, const std::string&)> action) {
    Tell(_sdk.get(), &BaseSdk::ShowImRankList, imRankListInfo, std::move(action));
}
void VeltoSdk::GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)> success, SdkAction fail) {
    Tell(_sdk.get(), &BaseSdk::GetFeatureWhitelist, std::move(success), std::move(fail));
}
void VeltoSdk::GetGameJson(const std::string& matchVersion, SdkTextAction onDataReceived) {
    Tell(_sdk.get(), &BaseSdk::GetGameJson, matchVersion, std::move(onDataReceived));
}
bool VeltoSdk::IsEnterFromSidebar() { return Ask(_sdk.get(), false, &BaseSdk::IsEnterFromSidebar); }
bool VeltoSdk::IsSupportSidebar() { return Ask(_sdk.get(), false, &BaseSdk::IsSupportSidebar); }
void VeltoSdk::NavigateToSidebar(SdkAction success, SdkTextAction fail) {
    // Neither callback runs without a channel; IsSupportSidebar answers false then.
    Tell(_sdk.get(), &BaseSdk::NavigateToSidebar, std::move(success), std::move(fail));
}
bool VeltoSdk::IsSupportPrivacyBtn() { return Ask(_sdk.get(), false, &BaseSdk::IsSupportPrivacyBtn); }
void VeltoSdk::StartSnapshot(std::function<void(const SnapshotPlayerInfo&)> success, SdkTextAction fail) {
    Tell(_sdk.get(), &BaseSdk::StartSnapshot, std::move(success), std::move(fail));
}
void VeltoSdk::LoadSnapshot(SdkTextAction success, SdkTextAction fail) {
    // A caller that holds up loading until one of these callbacks runs would wait forever without
    // a channel, since Tell drops both. The same goes for StartSnapshot and SaveSnapshot.
    Tell(_sdk.get(), &BaseSdk::LoadSnapshot, std::move(success), std::move(fail));
}
void VeltoSdk::SaveSnapshot(const std::string& data, SdkAction success, SdkTextAction fail) {
    Tell(_sdk.get(), &BaseSdk::SaveSnapshot, data, std::move(success), std::move(fail));
}
bool VeltoSdk::IsRequirePushPermission() { return Ask(_sdk.get(), false, &BaseSdk::IsRequirePushPermission); }
void VeltoSdk::OpenPush() { Tell(_sdk.get(), &BaseSdk::OpenPush); }
std::string VeltoSdk::GetPushRewardMessage(const std::string& key) {
    return Ask(_sdk.get(), std::string(), &BaseSdk::GetPushRewardMessage, key);
}
std::vector<CrossInfo> VeltoSdk::GetCrossList(const std::string& type, int count) {
    // An empty list without a channel, so callers can loop over the result without testing for
    // one.
    return _sdk ? _sdk->GetCrossList(type, count) : std::vector<CrossInfo>();
}
void VeltoSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
    Tell(_sdk.get(), &BaseSdk::CrossAction, action, crossInfo, sceneId);
}
std::string VeltoSdk::GetCrossRewardMessage(const std::string& key) {
    return Ask(_sdk.get(), std::string(), &BaseSdk::GetCrossRewardMessage, key);
}

void VeltoSdk::RequestAssetDelivery(const std::string& packName,
                                    std::function<void(const std::string&, const std::string&)> action) {
    // `action` is not called without a channel, and GetAssetPath then gives an empty text for the
    // pack.
    Tell(_sdk.get(), &BaseSdk::RequestAssetDelivery, packName, std::move(action));
}
std::string VeltoSdk::GetAssetPath(const std::string& packName) {
    return Ask(_sdk.get(), std::string(), &BaseSdk::GetAssetPath, packName);
}
void VeltoSdk::RemovePack(const std::string& packName) { Tell(_sdk.get(), &BaseSdk::RemovePack, packName); }
void VeltoSdk::CancelPack(const std::string& packName) { Tell(_sdk.get(), &BaseSdk::CancelPack, packName); }
// This desktop build packages no Android assets.
std::vector<std::string> VeltoSdk::GetAndroidAssetsFiles(const std::string& dir) {
    return Ask(_sdk.get(), std::vector<std::string>(), &BaseSdk::GetAndroidAssetsFiles, dir);
}
std::vector<std::string> VeltoSdk::GetAAAndroidBundleFiles() {
    // The right-hand branch runs only when _sdk is null, and GetAndroidAssetsFiles then takes its
    // own fallback as well. BundleFileNames therefore receives an empty list, and the directory
    // name reaches no channel.
    return _sdk ? _sdk->GetAAAndroidBundleFiles() : BaseSdk::BundleFileNames(GetAndroidAssetsFiles("aa/Android"));
}

// The three Invoke methods do not touch _sdk, so they work without a channel. The delegates are
// static: subscriptions belong to the class and not to one facade object, and SetInstanceNull
// leaves them in place, so a subscriber has to remove itself.
void VeltoSdk::InvokeIOSPauseEvent(bool isPause) { OnIOSPauseGameEvent.Invoke(isPause); }
void VeltoSdk::InvokeOnCloudArchiveSyncBegin() { OnCloudArchiveSyncBeginEvent.Invoke(); }
// Nothing here pairs this with the begin event; whoever raises the one is responsible for raising
// the other.
void VeltoSdk::InvokeOnCloudArchiveSyncEnd() { OnCloudArchiveSyncEndEvent.Invoke(); }
