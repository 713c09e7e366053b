/*
 * Sends events and user properties through the upload manager and reads back what reaches the
 * sink, to check filtering, value conversion and file turnover. Event data goes in as a flat list
 * of alternating names and values and comes out as one JSON object per line. The fixture replaces
 * the manager's clock with clockMs, so tests about repeated clicks move time by hand.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "SdkFixture.h"
#include "engine/platform/Settings.h"
#include "game/sdk/services/AnalyticsSink.h"
#include "game/sdk/services/MyUploadManager.h"

namespace {

class AnalyticsTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        upload = MyUploadManager::Instance();
        upload->Init();
        // The lambda reads clockMs at the moment of the call, so adding to the field moves the
        // manager's time at once.
        upload->now = [this] { return MyUploadManager::Clock::time_point(std::chrono::milliseconds(clockMs)); };
    }

    MyUploadManager* upload = nullptr;
    long long clockMs = 100000;
};

TEST_F(AnalyticsTest, AClickRepeatedWithinASecondOfTheLastSendIsDropped) {
    const std::vector<SdkValue> click = {"button", "商城_click"};
    upload->DoEventMultipleTlm(UploadEventTlmEnum::UE, click);
    // The sends happen at 100000 and 101001; the attempt at 100999 is dropped. A dropped click
    // must not become the new reference, or the third one would be lost as well.
    clockMs += 999;
    upload->DoEventMultipleTlm(UploadEventTlmEnum::UE, click);
    clockMs += 2;  // 1001 ms after the first, 2 ms after the dropped one
    upload->DoEventMultipleTlm(UploadEventTlmEnum::UE, click);
    EXPECT_EQ(Events("UE").size(), 2u);
}

TEST_F(AnalyticsTest, EventsWithoutClicksAreAllSent) {
    // The clock stands still here, so all six events share one instant and would collide if they
    // were treated like clicks.
    for (int i = 0; i < 3; ++i) {
        upload->DoEventMultipleTlm(UploadEventTlmEnum::UE, {"view_show", "任务"});
        upload->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "任务");
    }
    EXPECT_EQ(Events("UE").size(), 6u);
}

TEST_F(AnalyticsTest, ARepeatedClickDropsTheWholeEvent) {
    upload->DoEventMultipleTlm(UploadEventTlmEnum::UE, {"button", "返回_click"});
    clockMs += 10;
    // The view_show pair is new, but the repeated button value is enough to discard the pair along
    // with it.
    upload->DoEventMultipleTlm(UploadEventTlmEnum::UE, {"view_show", "任务", "button", "返回_click"});
    const auto events = Events("UE");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dump(), R"({"button":"返回_click"})");
}

TEST_F(AnalyticsTest, AnOddNumberOfItemsThrowsAndSendsNothing) {
    try {
        // Three items leave the last name without a value.
        upload->DoEventMultipleTlm(UploadEventTlmEnum::level, {"level_id", 3, "level_name"});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "上报数量不为2的倍数！");
    }
    try {
        upload->SetUserProperty({"vip"});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "用户属性项数不为2的倍数！");
    }
    // Neither call may leave a partial line behind, so the count has to be checked before anything
    // is written.
    EXPECT_TRUE(SinkLines().empty());
}

TEST_F(AnalyticsTest, EventsKeepTheirValuesTypesAndAreNamedAfterTheirKind) {
    // 1520.5 has an exact float representation, so it prints without a rounding tail, and the
    // integer 2 stays an integer.
    upload->DoEventMultipleTlm(UploadEventTlmEnum::startAPP_loading,
                               {"view_state", "尾帧", "loading_time", 1520.5f, "level_seat", 2});
    const auto lines = SinkLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].dump(),
              R"({"eventName":"startAPP_loading","data":{"view_state":"尾帧","loading_time":1520.5,"level_seat":2},"level":10})");
    EXPECT_EQ(upload->GetEnumName(UploadEventTlmEnum::iap), "iap");
}

TEST_F(AnalyticsTest, AFullFileMakesWayForANewOneKeepingOnePrevious) {
    engine::Settings::Set("analytics-max-kb", "1");
    const std::string padding(300, 'x');
    // A line is about 356 bytes with its padding, so three of them fill a 1 KB file and twelve
    // events force several turnovers.
    for (int i = 0; i < 12; ++i) upload->DoEventMultipleTlm(UploadEventTlmEnum::level, {"n", i, "pad", padding});

    const auto previous = AnalyticsSink::Path().parent_path() / AnalyticsSink::PreviousFileName;
    ASSERT_TRUE(std::filesystem::exists(previous));
    // A file may pass the limit by the line that fills it, and 400 bytes leave room for one such
    // line.
    EXPECT_LT(std::filesystem::file_size(AnalyticsSink::Path()), 1024u + 400u);
    EXPECT_LT(std::filesystem::file_size(previous), 1024u + 400u);
    // The newest events are all there, in order, across the two files.
    std::vector<int> seen;
    std::ifstream older(previous);
    // The previous file is read before the current one, so the numbers must rise by one across the
    // join and end at 11. Events from still older files may be missing.
    for (std::string line; std::getline(older, line);) seen.push_back(nlohmann::ordered_json::parse(line)["data"]["n"]);
    for (const auto& line : SinkLines()) seen.push_back(line["data"]["n"]);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 11);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);
}

TEST_F(AnalyticsTest, WithUploadsOffOnlyTheDictionaryFormOfUserPropertiesGoesOut) {
    upload->isUpload = false;
    upload->DoEventTlm(UploadEventTlmEnum::UE, "view_show", "任务");
    // The braced list selects the overload that obeys isUpload. The KVItems overload below reports
    // regardless, which is why just b arrives.
    upload->SetUserProperty({"a", 1});
    KVItems items;
    items.Add("b", 2);
    upload->SetUserProperty(items);
    const auto reports = UserProperties();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].dump(), R"({"b":2})");
    EXPECT_TRUE(Events("UE").empty());
}

TEST_F(AnalyticsTest, TrackingValuesTurnBooleansToTextAndMissingValuesToOne) {
    KVItems items;
    items.Add("absent", nullptr);
    items.Add("flag", false);
    items.Add("count", 3);
    items.Add("ratio", 2.5);
    items.Add("name", "金币");
    // Nested data is flattened to its JSON text, so the array arrives as the string "[1,2]" while
    // plain numbers and strings pass unchanged.
    items.Add("ids", nlohmann::ordered_json::array({1, 2}));
    EXPECT_EQ(ToTrackDictionaryData(items).dump(),
              R"({"absent":1,"flag":"false","count":3,"ratio":2.5,"name":"金币","ids":"[1,2]"})");
    // A name that is already present is refused, even with a different value, instead of being
    // overwritten.
    EXPECT_THROW(items.Add("count", 4), std::invalid_argument);
}

}  // namespace
