/*
 * Gives the base answers for sharing, clubs, rankings, the sidebar, snapshots, push messages and
 * cross promotion. Queries return through Refused, and a named failure callback is told at once,
 * directly or through Failed. The remaining calls log and, where a result is due, return an empty
 * one or an inert object. No success callback runs, and apart from one shared empty list nothing
 * is kept between calls.
 */
#include <fmt/format.h>

#include "game/sdk/channels/BaseSdk.h"

void BaseSdk::Share(const SdkValue& dictionary, SdkAction, std::function<void(int, const std::string&)> fail) {
    DefaultLog("Share 不支持！触发失败回调 dictionary：" + dictionary.dump());
    // The code -1 and its text reach the caller before Share returns. The success action is
    // unnamed because nothing can complete here.
    if (fail) fail(-1, "不支持分享");
}

void BaseSdk::ShareApp(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                       SdkAction) {
    // The unnamed action is never run, here and in the two other ShareApp variants below, so a
    // caller must not wait for it before it continues.
    DefaultLog(fmt::format("ShareApp 空实现！ title：{0} imageUrl：{1} imageUrlId：{2}", title, imageUrl, imageUrlId));
}

void BaseSdk::SetShareStyle(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId) {
    DefaultLog(fmt::format("SetShareStyle 空实现！ title：{0} imageUrl：{1} imageUrlId：{2}", title, imageUrl, imageUrlId));
}

void BaseSdk::ShareAppWithQuery(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                                const std::string& query, SdkAction) {
    DefaultLog(fmt::format("ShareAppWithQuery 空实现！ title：{0} imageUrl：{1} imageUrlId：{2} query：{3}", title,
                           imageUrl, imageUrlId, query));
}

void BaseSdk::ShareAppWithTask(const std::string& title, const std::string& imageUrl, const std::string& imageUrlId,
                               const std::string& taskId, const std::string& ext, SdkAction) {
    DefaultLog(fmt::format("ShareAppWithTask 空实现！ title：{0} imageUrl：{1} imageUrlId：{2} taskId：{3} ext：{4}", title,
                           imageUrl, imageUrlId, taskId, ext));
}

std::shared_ptr<IWeChatClubBtn> BaseSdk::CreateWeChatClubButton(int left, int top, int width, int height,
                                                                const std::string& imageUrl) {
    DefaultLog(fmt::format("CreateWeChatClubButton 空实现！ left：{0} top：{1} width：{2} height：{3} imageUrl：{4}", left,
                           top, width, height, imageUrl));
    // A real object is returned and not a null pointer, so the caller can use the button without a
    // test of its own. Each call makes a new one, and the position, size and image only reach the
    // log.
    return std::make_shared<SimpleWeChatClubBtn>();
}

void BaseSdk::GetWeChatClubData(const std::vector<std::pair<std::int64_t, std::string>>&,
                                std::function<void(const std::vector<GameClubDataByType>*)>, SdkTextAction fail) {
    // The reason text goes to the failure callback. Its wording differs between methods, as in "no
    // support" and "not support", so callers should not compare it to recognise a missing feature.
    Failed("GetWeChatClubData 不支持！触发失败回调", fail, "no support");
}

void BaseSdk::UploadShareTask(const std::string& taskId, const std::string& fromUid, const std::string& ext, SdkAction,
                              SdkTextAction fail) {
    Failed(fmt::format("UploadShareTask 不支持！触发失败回调 taskId：{0} fromUid：{1} ext：{2}", taskId, fromUid, ext),
           fail, "not support");
}

void BaseSdk::GetShareTaskDetail(const std::string& taskId,
                                 std::function<void(const std::vector<ShareTaskDetailInfo>&)>, SdkTextAction fail) {
    Failed("GetShareTaskDetail 不支持！触发失败回调 taskId：" + taskId, fail, "not support");
}

void BaseSdk::GetRankData(const RankData& rankData, std::function<void(const std::vector<RankResponseInfo>&)>,
                          SdkTextAction fail) {
    // Of the request only the rank id is logged, which is enough to tell which ranking was asked
    // for.
    Failed("GetRankData 不支持！触发失败回调 rankId：" + rankData.rankId, fail, "no support");
}

void BaseSdk::UploadUserRankData(const UpScore& upScore, SdkAction, SdkTextAction fail) {
    Failed(fmt::format("UploadUserRankData 不支持！触发失败回调 rankId：{0} score：{1}", upScore.rankId, upScore.score),
           fail, "no support");
}

void BaseSdk::SetImRankData(const ImRankData&, std::function<void(bool, const std::string&)> action) {
    DefaultLog("SetImRankData 空实现!");
    // One callback serves both outcomes, so the refusal is the false flag, with the log text
    // repeated as its message. ShowImRankList answers in the same way.
    if (action) action(false, "SetImRankData 空实现!");
}

void BaseSdk::ShowImRankList(const ImRankListInfo&, std::function<void(bool, const std::string&)> action) {
    DefaultLog("ShowImRankList 空实现!");
    if (action) action(false, "ShowImRankList 空实现!");
}

void BaseSdk::GetFeatureWhitelist(std::function<void(const std::vector<std::string>&)>, SdkAction fail) {
    DefaultLog("GetFeatureWhitelist 不支持！触发失败回调");
    if (fail) fail();
}

void BaseSdk::GetGameJson(const std::string& matchVersion, SdkTextAction) {
    // The text action is not run, so a caller gets neither content nor a failure from this
    // default.
    DefaultLog("GetGameJson 空实现！ matchVersion：" + matchVersion);
}

bool BaseSdk::IsEnterFromSidebar() { return Refused("IsEnterFromSidebar 不支持！默认返回false"); }

bool BaseSdk::IsSupportSidebar() { return Refused("IsSupportSidebar 不支持！默认返回false"); }

void BaseSdk::NavigateToSidebar(SdkAction, SdkTextAction fail) {
    Failed("NavigateToSidebar 不支持！触发失败回调", fail, "not support");
}

bool BaseSdk::IsSupportPrivacyBtn() { return Refused("IsSupportPrivacyBtn 不支持！默认返回false"); }

void BaseSdk::StartSnapshot(std::function<void(const SnapshotPlayerInfo&)>, SdkTextAction fail) {
    Failed("StartSnapshot 不支持！触发失败回调", fail, "");
}

void BaseSdk::LoadSnapshot(SdkTextAction, SdkTextAction fail) { Failed("LoadSnapshot 不支持！触发失败回调", fail, ""); }

void BaseSdk::SaveSnapshot(const std::string&, SdkAction, SdkTextAction fail) {
    Failed("SaveSnapshot 不支持！触发失败回调", fail, "");
}

bool BaseSdk::IsRequirePushPermission() { return Refused("IsRequirePushPermission 不支持！默认返回false"); }

void BaseSdk::OpenPush() { DefaultLog("OpenPush 空实现！"); }

std::string BaseSdk::GetPushRewardMessage(const std::string& key) {
    DefaultLog("GetPushRewardMessage 不支持！默认返回空 key：" + key);
    return "";
}

const std::vector<CrossInfo>& BaseSdk::GetCrossList(const std::string& type, int count) {
    // The method returns a reference, so the list must outlive the call. A function-local static
    // does, and its one-time construction is thread-safe in C++. It is const because all callers
    // share the same empty list, whatever type or count they pass.
    static const std::vector<CrossInfo> none;
    DefaultLog(fmt::format("GetCrossList 不支持！默认返回空 type：{0} count：{1}", type, count));
    return none;
}

void BaseSdk::CrossAction(CrossActionType action, const CrossInfo& crossInfo, const std::string& sceneId) {
    // The action is logged as its enum number, and of the promoted entry only the name is written.
    DefaultLog(fmt::format("CrossAction 空实现！ action：{0} name：{1} sceneId：{2}", static_cast<int>(action),
                           crossInfo.name, sceneId));
}

std::string BaseSdk::GetCrossRewardMessage(const std::string& key) {
    DefaultLog("GetCrossRewardMessage 不支持！默认返回空 key：" + key);
    return "";
}
