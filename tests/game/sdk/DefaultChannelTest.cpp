/*
 * Checks the default channel from both of its sides: requests enter through Sdk() and a simulated
 * publisher answers them some frames later, or a test calls the publisher's callbacks itself to
 * choose codes, orders and repeats. Granted products are collected from the Pay_Success event and
 * compared with the orders confirmed to the publisher. Tests that change a setting the publisher
 * uses must load its preference again before making the request. Restart() separates what is
 * stored from what lives in memory.
 */
#include <cctype>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/PurchaseLedger.h"

namespace {

class DefaultChannelTest : public SdkTest {
protected:
    void StartRun() override {
        // Listens as the game would, so an entry in paid means that a product was really handed
        // out.
        EventCenter::AddListener(EventCode::Pay_Success, EventHandler(this, [this](const std::any&, const KTEventArgs& args) {
                                     paid.push_back(args.Get<std::string>());
                                     // Taken inside the handler, while the grant is still in
                                     // progress: a count of 0 here proves that the order is
                                     // confirmed only after the listeners have run.
                                     deliveredWhenGranted = Kel().publisher().deliveredOrders().size();
                                 }));
    }

    // Belongs to the test object, so it keeps counting across Restart(), and tests that loop over
    // cases must clear it themselves.
    std::vector<std::string> paid;
    std::size_t deliveredWhenGranted = 0;
};

TEST_F(DefaultChannelTest, ABannerAtTheTopIsPosition1) {
    Sdk().ShowBanner(BannerType::Top);
    // Showing a banner reaches the publisher a frame later, while HideBanner below takes effect at
    // once.
    Frames(1);
    EXPECT_EQ(Kel().publisher().shownBanner(), "1");
    Sdk().ShowBanner(BannerType::Bottom);
    Frames(1);
    EXPECT_EQ(Kel().publisher().shownBanner(), "0");
    Sdk().HideBanner();
    EXPECT_FALSE(Kel().publisher().shownBanner());
}

TEST_F(DefaultChannelTest, APaidOrderIsConfirmedToThePublisherOnlyAfterTheGameHandledIt) {
    struct Case {
        int code;
        std::vector<std::string> granted;
        std::size_t confirmed;
    };
    // Only code 0 is a payment. Codes 1 and 2 neither grant the product nor confirm the order.
    const Case cases[] = {{0, {"gold_1"}, 1}, {1, {}, 0}, {2, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        paid.clear();
        // Every case reuses order-1, so each needs a fresh runtime: a remembered order would count
        // as a repeat.
        engine::Runtime::Reset();
        SetUp();
        Sdk().Pay(0, "gold_1", "金币", "");
        Kel().OnPayCallback(c.code, "gold_1", "order-1");
        EXPECT_EQ(paid, c.granted);
        EXPECT_EQ(Kel().publisher().deliveredOrders().size(), c.confirmed);
        EXPECT_EQ(deliveredWhenGranted, 0u);
    }
}

TEST_F(DefaultChannelTest, APurchaseIsGrantedOnceWhenItsResultArrivesTwice) {
    MyAdsManager::Instance()->Init();
    MyAdsManager::Instance()->Pay(6, "gold_1", "金币", "一袋金币", "商城");
    Frames(2);  // the publisher answers
    ASSERT_EQ(paid, (std::vector<std::string>{"gold_1"}));
    ASSERT_EQ(Kel().publisher().deliveredOrders().size(), 1u);
    const std::string order = Kel().publisher().deliveredOrders()[0];

    // Replays the very order that was just confirmed. It must add no grant and no second "iap"
    // event, only a warning.
    Kel().publisher().Callback().OnPayResult(0, "gold_1", order);
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "repeated payment result code:0 productId:gold_1"));
    EXPECT_EQ(Events("iap").size(), 1u);
}

TEST_F(DefaultChannelTest, EachOrderIsGrantedOnceWhateverTheOrderOfResultsReplaysAndRestarts) {
    // "P" requests gold_1, "R" restarts the game, a digit is the result of that order.
    struct Case {
        const char* steps;
        std::size_t granted;
    };
    // In "PP1R12" order 1 is granted, then repeated after the restart and ignored, and order 2
    // uses the second request: 2 grants. In "PP1 1" a request is still open, yet the repeated
    // order 1 must not use it up: 1 grant. "PP21 2 1" shows that results may come in reverse.
    const Case cases[] = {{"PP1 1 2", 2}, {"PP1R12", 2}, {"PP21 2 1", 2}, {"P1R1", 1}, {"PP1 1", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        paid.clear();
        engine::Runtime::Reset();
        SetUp();
        // Spaces match none of the steps and only make the strings readable.
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'P') Sdk().Pay(0, "gold_1", "金币", "");
            if (*step == 'R') Restart();
            // The cast is needed because std::isdigit is undefined for negative char values.
            if (std::isdigit(static_cast<unsigned char>(*step))) Kel().OnPayCallback(0, "gold_1", std::string("order-") + *step);
        }
        EXPECT_EQ(paid.size(), c.granted);
        // A repeated result must be recognised as such and not be reported as a purchase that
        // nobody requested.
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "refusing"));
    }
}

TEST_F(DefaultChannelTest, AnUnreadableLedgerHoldsPaidOrdersBackUntilItCanBeReadAgain) {
    MyAdsManager::Instance()->Init();
    MyAdsManager::Instance()->Pay(6, "gold_1", "金币", "", "商城");
    Frames(2);
    ASSERT_EQ(paid.size(), 1u);
    std::string ledger;
    // Keeps a copy of the readable ledger, taken before gold_2 is requested, to put back later.
    ASSERT_EQ(engine::EncryptedPrefs::TryGetString(PurchaseLedger::SaveKey, ledger), engine::PrefsStatus::Found);
    // Storing a number under the key makes reading it as text fail, which is different from having
    // no ledger at all.
    engine::EncryptedPrefs::SetInt(PurchaseLedger::SaveKey, 7);  // no ledger this run can read

    MyAdsManager::Instance()->Pay(6, "gold_2", "金币", "", "商城");
    Frames(2);
    // Granting without a readable ledger could hand out an order twice, so gold_2 is neither
    // granted nor confirmed.
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_EQ(Kel().publisher().deliveredOrders().size(), 1u);  // unconfirmed: the publisher keeps it
    // The unreadable value must not be overwritten with a new ledger, or the record of earlier
    // orders would be lost.
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(PurchaseLedger::SaveKey), 7);  // left where it is
    Restart();
    MyAdsManager::Instance()->Init();
    Frames(2);
    EXPECT_EQ(paid.size(), 1u);  // still unreadable: held back again

    engine::EncryptedPrefs::SetString(PurchaseLedger::SaveKey, ledger);
    Restart();
    MyAdsManager::Instance()->Init();
    Frames(2);  // the publisher reports the unconfirmed order again
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1", "gold_2"}));
    // The publisher's list does not carry over a restart: the one order here is gold_2, as gold_1
    // was confirmed in the first run.
    EXPECT_EQ(Kel().publisher().deliveredOrders().size(), 1u);
    // Now that gold_2 is confirmed, one more start must not grant it again.
    Restart();
    MyAdsManager::Instance()->Init();
    Frames(2);
    EXPECT_EQ(paid.size(), 2u);
}

TEST_F(DefaultChannelTest, AResultForAPurchaseNeverRequestedIsRefused) {
    // No Pay came before this result, so even the success code 0 grants and confirms nothing.
    Kel().OnPayCallback(0, "gold_9", "order-9");
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(Kel().publisher().deliveredOrders().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "productId:gold_9 orderId:order-9"));
}

TEST_F(DefaultChannelTest, ARequestedPurchaseSurvivesARestartUntilItsResult) {
    Sdk().Pay(0, "gold_1", "金币", "");
    // No frame runs between Pay and the restart, so the request has to be stored by Pay itself.
    Restart();  // the game ends before the publisher answers
    Kel().OnPayCallback(0, "gold_1", "order-1");
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1"}));
}

TEST_F(DefaultChannelTest, ALogoutEndsTheGameOnlyOnThe4399SubChannels) {
    struct Case {
        const char* subChannel;
        bool quits;
    };
    for (const Case& c : {Case{"1006", true}, Case{"2019", true}, Case{"1007", false}}) {
        SCOPED_TRACE(c.subChannel);
        // A quit asked for in one case would otherwise still show in the next.
        engine::Runtime::Reset();
        SetUp();
        engine::Settings::Set("sdk-channel-name", c.subChannel);
        // The publisher works from its own preference object, so a changed setting counts only
        // once this is loaded again.
        Kel().publisher().preference() = SdkPreference::FromSettings();
        Kel().publisher().Callback().OnLoginOut();
        EXPECT_EQ(engine::Application::isQuitting(), c.quits);
    }
}

TEST_F(DefaultChannelTest, AGiftCodeSucceedsOnlyOnTheExactMessageSuccess) {
    struct Case {
        std::optional<std::string> msg;
        const char* line;
    };
    // The comparison is case-sensitive, and a missing message counts as a failure.
    const Case cases[] = {{"success", "兑换成功,count=3，productName=金币"},
                          {"Success", "兑换失败,count=3，productName=金币"},
                          {std::nullopt, "兑换失败,count=3，productName=金币"}};
    for (const Case& c : cases) {
        // The last two cases expect the same line, so a line left from the case before would hide
        // a missing one.
        engine::Log::Clear();
        Kel().OnGiftCallBack(3, "金币", c.msg);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, c.line)) << c.line;
    }
    Sdk().Gift("CODE");
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "兑换成功,count=1，productName=test_gift_product_name"));
}

TEST_F(DefaultChannelTest, GameCounselIsOffOnTheOverseasSubChannels) {
    const std::pair<const char*, bool> cases[] = {{"1182", false}, {"2037", false}, {"1000", true}};
    for (const auto& [subChannel, counsel] : cases) {
        engine::Settings::Set("sdk-channel-name", subChannel);
        Kel().publisher().preference() = SdkPreference::FromSettings();
        EXPECT_EQ(Sdk().HasGameCounsel(), counsel) << subChannel;
    }
}

TEST_F(DefaultChannelTest, AnalyticsEventsAreOneJsonLineEachWithTrackingValues) {
    KVItems items;
    // Tracking values are converted on the way out: a bool becomes text, null becomes 1, a number
    // stays a number and an array becomes its JSON text. Keys keep the order they were added in,
    // which the comparison of whole lines relies on.
    items.Add("on", true);
    items.Add("missing", nullptr);
    items.Add("speed", 2.5);
    items.Add("list", nlohmann::ordered_json::array({1, 2}));
    Sdk().Track("level", items, EventLevel::Level_10);
    Sdk().Track("UE", "view_show", "主页", EventLevel::Level_10);

    const auto lines = SinkLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"eventName":"level","data":{"on":"true","missing":1,"speed":2.5,"list":"[1,2]"},"level":10})");
    EXPECT_EQ(lines[1].dump(), R"({"eventName":"UE","data":{"view_show":"主页"},"level":10})");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[Analytics] UE view_show=主页"));
}

TEST_F(DefaultChannelTest, ALoginAnswersWhenThePublisherReportsIt) {
    struct Case {
        const char* result;
        int successes, failures;
    };
    for (const Case& c : {Case{"true", 1, 0}, Case{"false", 0, 1}}) {
        SCOPED_TRACE(c.result);
        engine::Runtime::Reset();
        SetUp();
        engine::Settings::Set("sdk-login-result", c.result);
        Kel().publisher().preference() = SdkPreference::FromSettings();
        int successes = 0, failures = 0;
        Sdk().Login([&] { ++successes; }, [&] { ++failures; });
        EXPECT_EQ(successes + failures, 0);  // not before the publisher has answered
        Frames(2);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        // Data is submitted to the publisher only after a successful login.
        EXPECT_EQ(Kel().publisher().submittedData().has_value(), c.successes == 1);
    }
}

TEST_F(DefaultChannelTest, ALoginThePublisherNeverAnswersFailsAfterItsTimeOut) {
    // The answer is due after 30 s and the time-out after 2 s, so the time-out comes first.
    engine::Settings::Set("sdk-answer-delay", "30");
    engine::Settings::Set("sdk-login-timeout", "2");
    Kel().publisher().preference() = SdkPreference::FromSettings();
    int successes = 0, failures = 0;
    Sdk().Login([&] { ++successes; }, [&] { ++failures; });
    engine::Time::SetTimeScale(0);  // a paused game still times out
    // 100 frames are 1.67 s and the next 30 bring it to 2.17 s, either side of the time-out.
    Frames(100);
    EXPECT_EQ(failures, 0);
    Frames(30);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "[KelSdk] Login timed out"));
    Frames(60 * 30);  // the publisher's late answer changes nothing
    EXPECT_EQ(successes + failures, 1);

    engine::Settings::Set("sdk-answer-delay", "1");
    Kel().publisher().preference() = SdkPreference::FromSettings();
    Sdk().Login([&] { ++successes; }, [&] { ++failures; });
    // 3 s covers both the answer at 1 s and the time-out at 2 s. The counters still hold the first
    // login's failure, so failures must stay at 1.
    Frames(60 * 3);  // answered before its time-out, which then does nothing
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
}

TEST_F(DefaultChannelTest, ARewardedVideoAnswersOnTheMainThreadAfterTheSimulatedDelay) {
    engine::Settings::Set("sdk-answer-delay", "1");
    Kel().publisher().preference() = SdkPreference::FromSettings();
    int rewarded = 0;
    Sdk().ShowVideo("商店", [&] { ++rewarded; }, nullptr);
    // Half a second is too early for the 1 s delay; 70 frames in all, 1.17 s, are enough.
    Frames(30);
    EXPECT_EQ(rewarded, 0);
    Frames(40);
    EXPECT_EQ(rewarded, 1);
}

}  // namespace
