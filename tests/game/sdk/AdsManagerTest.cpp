/*
 * Checks the advert and purchase manager on top of the channel and publisher the fixture provides:
 * which adverts are shown or skipped, which callback of a request runs and when, and what a
 * purchase reports and unlocks. StartRun loads the scene, initialises the upload and advert
 * managers and collects the ids of paid products; the test that resets the runtime calls it again
 * for its cases. Publisher outcomes are chosen through settings, and Frames gives delayed answers
 * the time to arrive.
 */
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Time.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/sdk/services/MyCloudControlManager.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/race/GameManager.h"
#include "engine/core/SceneManager.h"

namespace {

class AdsManagerTest : public SdkTest {
protected:
    void StartRun() override {
        // The rewarded video test expects this scene's name when the caller supplies none.
        engine::SceneManager::LoadScene("Race");
        MyUploadManager::Instance()->Init();
        ads = MyAdsManager::Instance();
        ads->Init();
        // The list belongs to the fixture and outlives a runtime reset, so it is emptied before
        // the new listener starts filling it.
        paid.clear();
        EventCenter::AddListener(EventCode::Pay_Success, EventHandler(this, [this](const std::any&, const KTEventArgs& args) {
                                     paid.push_back(args.Get<std::string>());
                                 }));
    }
    // The publisher holds its preference as a value. The setting is written first and the
    // preference is then rebuilt from it, which lets a test change the outcome after StartRun.
    void UsePublisher(const char* setting, const char* value) {
        engine::Settings::Set(setting, value);
        Kel().publisher().preference() = SdkPreference::FromSettings();
    }

    MyAdsManager* ads = nullptr;
    std::vector<std::string> paid;
};

TEST_F(AdsManagerTest, RemovedAdvertsSkipBannersAndInterstitialsButNotRewardedVideos) {
    ads->SetNoAD();
    ads->ShowBanner(BannerType::Bottom);
    // A frame passes first, so a banner that was merely delayed would be noticed too.
    Frames(1);
    EXPECT_FALSE(ads->isCallShowBanner());
    EXPECT_FALSE(Kel().publisher().shownBanner());

    int finished = 0;
    ads->WatchInters("结算", [&] { ++finished; });
    EXPECT_EQ(finished, 1);  // at once

    int rewarded = 0;
    ads->WatchAD("", [&] { ++rewarded; }, nullptr, nullptr);
    Frames(1);
    EXPECT_EQ(rewarded, 1);
}

TEST_F(AdsManagerTest, AnInterstitialFinishesOnceWhenItCloses) {
    int finished = 0;
    ads->WatchInters("结算", [&] { ++finished; });
    EXPECT_EQ(finished, 0);
    // Three frames cover showing and closing. Comparing with exactly 1 also catches a finish
    // reported twice.
    Frames(3);
    EXPECT_EQ(finished, 1);

    // With no interstitial ready the finish callback still runs, and before WatchInters returns:
    // the count goes from 1 to 2 without a frame in between. Game flow that waits for the callback
    // therefore carries on.
    UsePublisher("sdk-inters-ready", "false");
    ads->WatchInters("结算", [&] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(AdsManagerTest, ARewardedVideoNamesTheActiveSceneWhenGivenNone) {
    VeltoSdk::LOG_MODE = true;
    ads->WatchAD([] {}, nullptr, nullptr, "");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[KelSdk] HasVideo flag：True"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[KelSdk] ShowVideo sceneName：Race"));
}

TEST_F(AdsManagerTest, RewardedVideoOutcomes) {
    struct Case {
        const char* setting;  // publisher switch set to false; nullptr: none
        std::string outcome;
        const char* floatText;
    };
    const Case cases[] = {{nullptr, "finish", nullptr},
                          {"sdk-video-result", "fail", "播放广告失败"},
                          {"sdk-video-ready", "notReady", "暂无广告"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // The order matters. Resetting the settings also drops the data folder and the answer
        // delay, so both are set again, and the case's switch is in place before StartRun
        // initialises the managers.
        engine::Runtime::Reset();
        engine::Log::Clear();
        engine::Settings::Reset();
        engine::Settings::Set("data-dir", dataDir.string());
        engine::Settings::Set("sdk-answer-delay", "0");
        if (c.setting) engine::Settings::Set(c.setting, "false");
        StartRun();
        // The callbacks append instead of assigning, so a second answer would show up, for example
        // as "finishfail".
        std::string outcome;
        ads->WatchAD("商店", [&] { outcome += "finish"; }, [&] { outcome += "fail"; }, [&] { outcome += "notReady"; });
        Frames(2);
        EXPECT_EQ(outcome, c.outcome);
        if (c.floatText) {
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, c.floatText));
        }
    }
}

TEST_F(AdsManagerTest, APurchaseReportsItsPriceAndSceneAndRemovesAdverts) {
    VeltoSdk::LOG_MODE = true;  // the channel's own lines too
    ads->Pay(6, "gold_1", "金币", "一袋金币", "促销弹窗");
    Frames(2);
    ads->OnPaySuccess({true, "gold_1", "order-b", "", "", ""});  // the same product once more, another order
    ads->OnPaySuccess({true, "gold_9", "order-c", "", "", ""});  // never started here
    // A success is announced even when the product repeats or was never started here; nothing is
    // filtered by product id.
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1", "gold_1", "gold_9"}));
    const auto events = Events("iap");
    ASSERT_EQ(events.size(), 3u);
    // The second order never went through Pay, yet it carries price 6 and the same scene. What Pay
    // noted under the product id must therefore stay available after the first success. gold_9 has
    // no such note and falls back to price 0 and the general shop scene.
    for (int i : {0, 1}) {
        EXPECT_EQ(events[i]["pro_id"], "gold_1");
        EXPECT_EQ(events[i]["pro_pric"], 6.0);
        EXPECT_EQ(events[i]["scene"], "促销弹窗");
        EXPECT_EQ(events[i]["user_id"], Sdk().GetDeviceUniqueID());
    }
    EXPECT_EQ(events[1]["order_id"], "order-b");
    EXPECT_EQ(events[2]["scene"], "商城");
    EXPECT_EQ(events[2]["pro_pric"], 0);
    EXPECT_TRUE(ads->isLocalNoAD);
    // The file holds the identifiers; the log does not.
    ASSERT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "[Analytics] iap pro_id=gold_1"));
    // The assertion before this loop proves that the purchase was logged at all; without it an
    // empty log would pass the scan.
    for (const engine::LogEntry& entry : engine::Log::Entries()) {
        EXPECT_EQ(entry.message.find(Sdk().GetDeviceUniqueID()), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("order-c"), std::string::npos) << entry.message;
    }
}

TEST_F(AdsManagerTest, AFailedPurchaseForgetsItsScene) {
    UsePublisher("sdk-pay-success", "false");
    ads->Pay(6, "gold_1", "金币", "", "促销弹窗");
    Frames(2);
    EXPECT_TRUE(paid.empty());
    // Failure removes the note that Pay made for the product. After a success it is still needed,
    // since a later order of the same product takes its price and scene from it.
    EXPECT_FALSE(ads->payInfoDic.contains("gold_1"));
    EXPECT_FALSE(ads->isLocalNoAD);
}

TEST_F(AdsManagerTest, TheAdvertsRemovedStateSurvivesARestart) {
    int changes = 0;
    EventCenter::AddListener(EventCode::Ads_NoAD, EventHandler(this, [&](const std::any&, const KTEventArgs&) { ++changes; }));
    ads->SetNoAD();
    EXPECT_EQ(changes, 1);
    // The running state is gone after this, so the flag can come back only from what SetNoAD
    // stored. The second restart checks that SetAD replaces the stored value as well.
    Restart();
    EXPECT_TRUE(ads->isLocalNoAD);
    ads->SetAD();
    Restart();
    EXPECT_FALSE(ads->isLocalNoAD);
}

TEST_F(AdsManagerTest, TheTestPanelStopsTheGameUntilAButtonIsPressed) {
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // hold a button press next to its expected outcome.
    struct Case {
        void (*press)(MyAdsManager&);
        std::string outcome;
    };
    const Case cases[] = {{[](MyAdsManager& a) { a.OnFakeFinish(); }, "finish"},
                          {[](MyAdsManager& a) { a.OnFakeFail(); }, "fail"},
                          {[](MyAdsManager& a) { a.OnClickNotReady(); }, "notReady"}};
    ads->isTestMode = true;
    // A scale other than the usual 1 shows that closing the panel restores the earlier value and
    // not a fixed one. The next case relies on that restoring, because the scale is set once for
    // the whole loop.
    engine::Time::SetTimeScale(0.5f);
    for (const Case& c : cases) {
        std::string outcome;
        ads->WatchAD("商店", [&] { outcome += "finish"; },
                     [&] { outcome += "fail"; }, [&] { outcome += "notReady"; });
        EXPECT_TRUE(ads->isFakePanelShown());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        // Frames still run at time scale 0, and the panel must not answer by itself while they do.
        Frames(3);
        EXPECT_TRUE(outcome.empty());
        c.press(*ads);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(ads->isFakePanelShown());
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);  // the scale from before the panel
    }
}

TEST_F(AdsManagerTest, TheBannerMayShowFromTheConfiguredLevel) {
    MyCloudControlManager::Instance()->OnGetRemoteConfig(R"({"num_bannershow_level":2})");
    EXPECT_FALSE(ads->HasBanner());
    LevelSave save;
    save.levelCount = 2;
    // The level is stored before GameManager is initialised, so that the manager picks it up.
    // Level 2 against a configured 2 gives true, so the threshold itself counts as reached.
    TotalExtend::SetEncryptedJson(ConstSaveKey::CURRENT_LEVEL_KEY, save);
    GameManager::Instance()->Init();
    EXPECT_TRUE(ads->HasBanner());
    ads->ShowBanner(BannerType::Top);
    EXPECT_TRUE(ads->isCallShowBanner());
    ads->HideBanner();
    EXPECT_FALSE(ads->isCallShowBanner());
}

}  // namespace
