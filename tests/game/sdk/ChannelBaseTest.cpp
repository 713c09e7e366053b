/*
 * Checks what callers get when a channel lacks a feature, at two levels: the base class behind a
 * channel, and the facade with no channel at all. Base and Listing select a channel and then fetch
 * it through the facade, the second one bound to a scripted class whose answers a test sets
 * beforehand. Most checks rest on callbacks running before the request returns, so the tests
 * collect answers in local strings and compare them straight away.
 */
#include <functional>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "game/sdk/binding/SdkClassRegistry.h"
#include "game/sdk/platform/DeviceUniqueIdentifier.h"

namespace {

// A channel whose platform lists packaged assets and answers club data as the test sets it, bound through the
// name of the Huawei channel's row.
class ListingSdk : public BaseSdk {
public:
    // Reports success before returning, so a test can use the channel without waiting.
    void InitSdk(SdkAction success, SdkAction) override {
        if (success) success();
    }
    std::vector<std::string> GetAndroidAssetsFiles(const std::string& dir) override {
        // Another folder yields an empty list, so a query for the wrong folder cannot pass by
        // accident.
        return dir == "aa/Android" ? listing : std::vector<std::string>{};
    }
    void GetWeChatClubData(const std::vector<std::pair<std::int64_t, std::string>>& dataTypeList,
                           std::function<void(const std::vector<GameClubDataByType>*)> success,
                           SdkTextAction) override {
        asked = dataTypeList;
        // The callback receives a pointer into clubData, or null when the test left it empty. The
        // pointer holds only until clubData is next assigned.
        if (success) success(clubData ? &*clubData : nullptr);
    }

    std::vector<std::string> listing;
    std::optional<std::vector<GameClubDataByType>> clubData;
    std::vector<std::pair<std::int64_t, std::string>> asked;

protected:
    void OnCreate() override {}
};

// Initialising this namespace-scope constant performs the registration before the tests run. The
// facade can then create the class by name when the matching channel is chosen.
const bool registered = SdkClassRegistry::Register<ListingSdk>("Velto.HuaweiVSDK");

class ChannelBaseTest : public SdkTest {
protected:
    static BaseSdk& Base() {
        // The channel has to be chosen before Sdk() is called, because the facade binds its
        // channel when it is created.
        UseChannel(AppChannel::Test);
        return *Sdk().sdk();
    }
    static ListingSdk& Listing() {
        UseChannel(AppChannel::Huawei_VSDK);
        // A cast to a reference throws when another class was bound, so a wrong binding stops the
        // test here instead of giving misleading answers later.
        return dynamic_cast<ListingSdk&>(*Sdk().sdk());
    }
};

TEST_F(ChannelBaseTest, UnsupportedRequestsFailAtOnceWithTheirFixedTexts) {
    BaseSdk& base = Base();
    using Request = std::function<void(SdkTextAction)>;
    // Each entry reduces one request to its failure callback and passes null for success, so the
    // loop can treat different signatures alike.
    const std::pair<Request, const char*> requests[] = {
        {[&](SdkTextAction f) { base.ShareRecord(nullptr, f, nullptr, "t", {"a"}); }, "no support"},
        {[&](SdkTextAction f) { base.RestoreCompletedPayInfo(nullptr, f); }, "no support in  current app channel"},
        {[&](SdkTextAction f) { base.GetSubsidyInfo(nullptr, f); }, "not support"},
        {[&](SdkTextAction f) { base.GetWeChatClubData({}, nullptr, f); }, "no support"},
        {[&](SdkTextAction f) { base.UploadShareTask("1", "2", "", nullptr, f); }, "not support"},
        {[&](SdkTextAction f) { base.GetShareTaskDetail("1", nullptr, f); }, "not support"},
        {[&](SdkTextAction f) { base.GetRankData({}, nullptr, f); }, "no support"},
        {[&](SdkTextAction f) { base.UploadUserRankData({}, nullptr, f); }, "no support"},
        {[&](SdkTextAction f) { base.NavigateToSidebar(nullptr, f); }, "not support"},
        {[&](SdkTextAction f) { base.StartSnapshot(nullptr, f); }, ""},
        {[&](SdkTextAction f) { base.LoadSnapshot(nullptr, f); }, ""},
        {[&](SdkTextAction f) { base.SaveSnapshot("data", nullptr, f); }, ""},
    };
    for (const auto& [request, text] : requests) {
        std::vector<std::string> failures;
        request([&](const std::string& reason) { failures.push_back(reason); });
        // Comparing the whole list demands exactly one failure, delivered before the request
        // returned.
        EXPECT_EQ(failures, std::vector<std::string>{text});
        request(nullptr);  // skipped without error
    }

    // One shared string records which callbacks ran, with what values and in what order. Callbacks
    // that must stay silent add words too, so an unexpected call changes the result.
    std::string calls;
    base.Share(nullptr, [&] { calls += "shared "; }, [&](int code, const std::string& text) {
        calls += std::to_string(code) + text + " ";
    });
    base.SetImRankData({}, [&](bool ok, const std::string& text) { calls += (ok ? "+" : "-") + text + " "; });
    base.RequestAssetDelivery("pack", [&](const std::string& a, const std::string& b) { calls += "[" + a + b + "] "; });
    base.RequestSubscribeStates([&](bool ok, const std::vector<SubscribeState>& states) {
        calls += (ok ? "states " : "noStates ") + std::to_string(states.size());
    }, true);
    base.ShowRewardInters("商店", [&] { calls += " reward"; }, [&] { calls += " rewardFail"; });
    base.CreateShortcut([&] { calls += " shortcut"; }, [&] { calls += " shortcutFail"; });
    base.ShareApp("t", "u", "", [&] { calls += " shareApp"; });  // log only: never answered
    base.GetGameJson("1", [&](const std::string&) { calls += " json"; });
    // Share answers with code -1 and its text, the minus before SetImRankData stands for false,
    // and the brackets hold two empty strings. The words for shared, reward, shortcut, shareApp
    // and json are absent because those callbacks never ran.
    EXPECT_EQ(calls, "-1不支持分享 -SetImRankData 空实现! [] noStates 0 rewardFail shortcutFail");

    // Pointers to members let one loop ask flags of the same signature; all of them must answer
    // false.
    for (bool (BaseSdk::*flag)() : {&BaseSdk::HasNative, &BaseSdk::GetBlockFlag, &BaseSdk::HasRewardInters,
                                    &BaseSdk::CanRecord, &BaseSdk::StopRecord, &BaseSdk::IsSupportSidebar,
                                    &BaseSdk::IsAvailableNewVersion, &BaseSdk::IsRequirePushPermission}) {
        EXPECT_FALSE((base.*flag)());
    }
    // Callers receive an object even where the feature is absent, so they can use the button
    // without a null check.
    EXPECT_NE(base.CreateWeChatClubButton(0, 0, 10, 10, ""), nullptr);
    EXPECT_TRUE(base.GetCrossList("any", 3).empty());
}

TEST_F(ChannelBaseTest, DeviceQueriesAnswerForThisPlatform) {
    VeltoSdk::LOG_MODE = true;
    engine::DeviceInfo::SetScreenSize(1080, 2400);
    BaseSdk& base = Base();
    engine::Settings::Set("network", "none");
    // The log is emptied after the channel is set up, so the check below concerns the network
    // query alone. "none" is answered without a log line, while "lan" maps to UnKnown and is
    // logged.
    engine::Log::Clear();
    EXPECT_EQ(base.GetNetworkType(), NetworkType::NO);
    EXPECT_TRUE(engine::Log::Entries().empty());
    engine::Settings::Set("network", "lan");
    EXPECT_EQ(base.GetNetworkType(), NetworkType::UnKnown);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[BaseSdk] GetNetworkType result：UnKnown"));

    EXPECT_EQ(base.GetDeviceType(), DeviceType::UnKnown);
    EXPECT_EQ(base.GetNetWorkCountryIso(), "unknown");
    const DeviceInfo info = base.GetDeviceInfo();
    EXPECT_EQ(info.GAID, DeviceUniqueIdentifier::Get());
    // The identifier is offered under two spellings, and both must carry the same value.
    EXPECT_EQ(info.gaid, info.GAID);
    // Runs with LOG_MODE on, so the channel's own lines are scanned for the device identifier as
    // well.
    for (const engine::LogEntry& entry : engine::Log::Entries()) {
        EXPECT_EQ(entry.message.find(info.GAID), std::string::npos) << entry.message;
    }
    // The safe area is the whole screen here, with nothing cut off from the 1080 by 2400 set
    // above.
    const engine::Rect area = base.GetSafeArea();
    EXPECT_FLOAT_EQ(area.width, 1080);
    EXPECT_FLOAT_EQ(area.height, 2400);
    EXPECT_TRUE(base.GetAAAndroidBundleFiles().empty());
}

TEST_F(ChannelBaseTest, BundleFilesAreTheDistinctBundleNamesOfTheListing) {
    ListingSdk& channel = Listing();
    // Folders are stripped, so both a.bundle entries become one name. catalog.json and
    // b.bundle.meta are left out because their names do not end in .bundle.
    channel.listing = {"aa/Android/a.bundle", "catalog.json", "x/a.bundle", "c.bundle", "b.bundle.meta"};
    EXPECT_EQ(Sdk().GetAAAndroidBundleFiles(), (std::vector<std::string>{"a.bundle", "c.bundle"}));
}

TEST_F(ChannelBaseTest, ClubDataHelpersAskForOneTypeAndAnswerItsValue) {
    ListingSdk& channel = Listing();
    struct Case {
        std::optional<std::vector<GameClubDataByType>> data;
        std::string answer;
    };
    // The rows stand for no data at all, data without type 4, and type 4 present twice. In the
    // last row the first match wins, giving 12 and not 13.
    const Case cases[] = {{std::nullopt, "fail 返回数据为null"},
                          {std::vector<GameClubDataByType>{{6, 9}}, "fail 找不到匹配数据"},
                          {std::vector<GameClubDataByType>{{6, 9}, {4, 12}, {4, 13}}, "12"}};
    for (const Case& c : cases) {
        channel.clubData = c.data;
        std::string answer;
        Sdk().GetWeChatClubDataPostLikeNumber([&](std::int64_t value) { answer = std::to_string(value); },
                                              [&](const std::string& text) { answer = "fail " + text; });
        EXPECT_EQ(answer, c.answer);
        // The helper must ask for exactly one type, 4, even though the answer may hold others.
        EXPECT_EQ(channel.asked, (std::vector<std::pair<std::int64_t, std::string>>{{4, ""}}));
    }
}

TEST_F(ChannelBaseTest, AFacadeWithoutAChannelAnswersItsFallbacks) {
    engine::DeviceInfo::SetScreenSize(1080, 2400);
    // Adding the component directly skips the binding that Sdk() goes through, so sdk() stays null
    // and each call has to do without a channel.
    VeltoSdk* bare = engine::GameObject::Create("bare")->AddComponent<VeltoSdk>();
    ASSERT_EQ(bare->sdk(), nullptr);
    // The facade's own fallback differs from the channel's: StopRecord is true here but false in
    // BaseSdk, and the country is empty here but "unknown" there.
    EXPECT_TRUE(bare->StopRecord());
    EXPECT_EQ(bare->GetNetworkType(), NetworkType::UnKnown);
    EXPECT_EQ(bare->GetNetWorkCountryIso(), "");
    EXPECT_EQ(bare->GetMiniGameScreenSize().x, 1080);
    EXPECT_EQ(bare->GetDeviceInfo().GAID, DeviceUniqueIdentifier::Get());
    EXPECT_EQ(bare->GetSdkUID(), DeviceUniqueIdentifier::Get());
    EXPECT_NE(bare->CreateWeChatClubButton(0, 0, 1, 1, ""), nullptr);

    std::string calls;
    auto text = [&](const std::string& t) { calls += t + ";"; };
    bare->RestoreCompletedPayInfo(nullptr, text);
    bare->UploadShareTask("1", "2", "", nullptr, text);
    bare->GetWeChatClubData({}, nullptr, text);
    bare->OpenCustomerService(nullptr, [&] { calls += "service;"; });
    // Answers success with no channel, whereas BaseSdk reports failure for the same request, so
    // the two fallbacks cannot stand in for each other.
    bare->RequestSubscribeStates([&](bool ok, const std::vector<SubscribeState>&) { calls += ok ? "states;" : "none;"; },
                                 false);
    bare->ShowRewardInters("商店", nullptr, [&] { calls += "reward;"; });  // needs a channel: nothing
    EXPECT_EQ(calls, "no support;not support;no support;service;states;");
}

}  // namespace
