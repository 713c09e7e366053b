/*
 * Feeds remote configuration answers to MyCloudControlManager and checks the tuning values, the
 * level order and the user properties written to the analytics sink. An answer is either passed
 * straight to OnGetRemoteConfig or read from a local file through GetConfig and the facade. The
 * manager raises Frame_RemoteConfigFinish before it reads the values, which the listener proves by
 * noting one of them at that moment. SetUp starts the upload manager and supplies the level names
 * before any answer arrives.
 */
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/sdk/services/MyUploadManager.h"

namespace {

class RemoteConfigTest : public SdkTest {
protected:
    // Also called by the table test after each runtime reset, so it sets the counters back itself
    // and registers the listener anew.
    void SetUp() override {
        SdkTest::SetUp();
        MyUploadManager::Instance()->Init();
        finishes = 0;
        // No case expects -1, so an event that never came is not mistaken for one that came while
        // the value was 0.
        bannerWhenFinished = -1;
        MyCloudControlManager::NormalLevelNames = [] { return std::vector<std::string>{"l1", "l2", "l3"}; };
        EventCenter::AddListener(EventCode::Frame_RemoteConfigFinish,
                                 EventHandler(this, [this](const std::any&, const KTEventArgs&) {
                                     ++finishes;
                                     bannerWhenFinished = Config().bannerOpenLevel;
                                 }));
    }
    void TearDown() override {
        // The hook is static and would otherwise hand these level names to later tests.
        MyCloudControlManager::NormalLevelNames = nullptr;
        SdkTest::TearDown();
    }
    static MyCloudControlManager& Config() { return *MyCloudControlManager::Instance(); }
    static std::vector<std::string> Reported() {
        std::vector<std::string> reported;
        for (const auto& report : UserProperties()) reported.push_back(report.dump());
        return reported;
    }

    int finishes = 0;
    int bannerWhenFinished = -1;
};

TEST_F(RemoteConfigTest, AnswersBecomeTuningValuesAndUserProperties) {
    using Order = std::optional<std::vector<std::string>>;
    struct Case {
        const char* answer;
        int bannerOpenLevel, skip, hideInters;
        Order order;
        std::vector<std::string> properties;
    };
    // Printing or converting a value nested this deep would overflow the stack.
    const std::string deep = R"({"skip_popup":1,"x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // A number no double holds is refused by the reader, not thrown past it.
    const std::string huge = R"({"skip_popup":1,"x":6)" + std::string(400, '6') + "}";
    // Keys are read in order, and each row shows how far the reading got. A complete reading
    // without num_bannershow_level ends with 1 and reports it; one that stops early leaves 0 and
    // reports nothing for it. A skip_popup of "abc" counts as 0 and the reading goes on, while a
    // bad number under the other keys stops it. 2147483648, one more than an int holds, is refused
    // and not wrapped. The deep and huge texts are refused whole: even their valid skip_popup
    // stays unread.
    const Case cases[] = {
        {"", 1, 0, 0, std::nullopt, {R"({"num_bannershow_level":1})"}},
        {deep.c_str(), 0, 0, 0, std::nullopt, {}},
        {huge.c_str(), 0, 0, 0, std::nullopt, {}},
        {R"({"level_order":"A_l3,l1,l2"})", 1, 0, 0, Order({"l3", "l1", "l2"}),
         {R"({"level_order":"A_A_l3,l1,l2"})", R"({"num_bannershow_level":1})"}},
        {R"({"level_order":"l2,,l1"})", 1, 0, 0, Order({"l2", "", "l1"}),
         {R"({"level_order":"default_l2,,l1"})", R"({"num_bannershow_level":1})"}},
        {R"({"level_order":""})", 1, 0, 0, std::nullopt,
         {R"({"level_order":"default_l1,l2,l3"})", R"({"num_bannershow_level":1})"}},
        {R"({"skip_popup":"abc","num_bannershow_level":3})", 3, 0, 0, std::nullopt,
         {R"({"skip_popup":0})", R"({"num_bannershow_level":3})"}},
        {R"({"skip_popup":" 4","num_bannershow_level":"5","num_intersshow_olduser":2})", 5, 4, 2, std::nullopt,
         {R"({"skip_popup":4})", R"({"num_bannershow_level":5})"}},
        {R"({"skip_popup":"+-3","num_bannershow_level":"+6"})", 6, 0, 0, std::nullopt,
         {R"({"skip_popup":0})", R"({"num_bannershow_level":6})"}},
        // A value that is no integer ends the reading there.
        {R"({"num_intersshow_olduser":"x","skip_popup":4})", 0, 0, 0, std::nullopt, {}},
        {R"({"skip_popup":1,"num_bannershow_level":"2.5"})", 0, 1, 0, std::nullopt, {R"({"skip_popup":1})"}},
        {R"({"skip_popup":1,"num_bannershow_level":18446744073709551615})", 0, 1, 0, std::nullopt,
         {R"({"skip_popup":1})"}},
        {R"({"num_intersshow_olduser":-3,"num_bannershow_level":2147483648})", 0, 0, -3, std::nullopt, {}},
        {"[1,2]", 0, 0, 0, std::nullopt, {}},
        {"not json", 0, 0, 0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The reset and the second SetUp give each case a new manager and an empty data folder, so
        // the sink holds only this case's reports.
        engine::Runtime::Reset();
        SetUp();
        Config().OnGetRemoteConfig(c.answer);
        EXPECT_EQ(finishes, 1);
        EXPECT_EQ(bannerWhenFinished, 0);  // the event comes before the reading
        EXPECT_EQ(Config().bannerOpenLevel, c.bannerOpenLevel);
        EXPECT_EQ(Config().skipNosAndSheldPopUp, c.skip);
        EXPECT_EQ(Config().hideIntersCountForDayOneOldUser, c.hideInters);
        EXPECT_EQ(Config().UniqueLevelOrderList, c.order);
        EXPECT_EQ(Reported(), c.properties);
    }
}

// The committed levels are named "level_01" and on: the group prefix must not cut a name in two.
TEST_F(RemoteConfigTest, LevelNamesWithUnderscoresKeepWholeWithOrWithoutAGroup) {
    MyCloudControlManager::NormalLevelNames = [] { return std::vector<std::string>{"level_01", "level_02", "level_03"}; };
    // Cutting at the first underscore is right for "B_level_03,level_01", where B is the group,
    // but would turn "level_02,level_03" into "02,level_03". The second and third rows guard
    // against that.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"B_level_03,level_01", {"level_03", "level_01"}},
        {"level_02,level_03", {"level_02", "level_03"}},
        {"level_03", {"level_03"}},
        {"AB_level_02", {"level_02"}},
    };
    for (const auto& [text, order] : cases) {
        SCOPED_TRACE(text);
        Config().OnGetRemoteConfig(nlohmann::json{{"level_order", text}}.dump());
        EXPECT_EQ(Config().UniqueLevelOrderList, order);
    }
}

TEST_F(RemoteConfigTest, TheLevelOrderComesFromTheLocalConfigurationFileThroughTheFacade) {
    // The B before the underscore is the group and is dropped, which leaves l2 and l3 as the
    // order.
    WriteDataFile("remote_config.json", R"({"level_order":"B_l2,l3","skip_popup":2})");
    Config().GetConfig();  // the default channel answers at once
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Config().UniqueLevelOrderList, (std::vector<std::string>{"l2", "l3"}));
    Config().Init();  // the start-up reaches the manager after the answer: the value stays
    EXPECT_EQ(Config().skipNosAndSheldPopUp, 2);
    Frames(200);
    EXPECT_EQ(finishes, 1);  // the time-out finds the answer given
}

TEST_F(RemoteConfigTest, ASettingNamesTheConfigurationFile) {
    const auto file = engine::DataFolder::Path() / "elsewhere.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // GetConfig reads it.
    std::ofstream(file) << R"({"num_bannershow_level":4})";
    engine::Settings::Set("remote-config", file.string());
    Config().GetConfig();
    EXPECT_EQ(Config().bannerOpenLevel, 4);

    engine::Settings::Set("remote-config", (dataDir / "missing.json").string());
    std::vector<std::string> answers;
    Sdk().RequestRemoteConfig([&](const std::string& text) { answers.push_back(text); }, 3);
    // A missing file still answers the request, once and before the call returns, so the requester
    // is not left waiting; the warning tells the two situations apart.
    EXPECT_EQ(answers, (std::vector<std::string>{""}));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "no remote configuration file"));
}

TEST_F(RemoteConfigTest, InitClearsTheSkipValueOnlyBeforeAnyAnswer) {
    // The 7 stands for a leftover value. No answer has come yet, so Init sets it to 0, whereas the
    // 2 read from a file in an earlier test survives Init.
    Config().skipNosAndSheldPopUp = 7;
    Config().Init();
    EXPECT_EQ(Config().skipNosAndSheldPopUp, 0);
}

}  // namespace
