/*
 * Plays purchases and rewarded videos through the simulated publisher's dialog and checks which
 * outcome reaches the game. Requests go in through MyAdsManager, the dialog draws itself through
 * the Gui backend, and the answer returns as a Pay_Success event or a callback. With a backend
 * installed the scripted player decides; without one the settings do. A changed setting reaches
 * the publisher when its preference is assigned again from FromSettings.
 */
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Gui.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/platform/PublisherDialog.h"
#include "game/sdk/services/MyAdsManager.h"

namespace {

// A player at the window: sees the labels and clicks the button named in `click` once it is drawn.
class ScriptedPlayer : public engine::GuiBackend {
public:
    void Label(const engine::Rect&, std::string_view richText) override { labels.emplace_back(richText); }
    bool Button(const engine::Rect&, std::string_view text) override {
        buttons.emplace_back(text);
        if (text != click) return false;
        // A click is spent on the first match, so a button drawn again in a later frame is not
        // pressed twice.
        click.clear();
        return true;
    }
    void LogConsole(std::span<const engine::LogEntry>, bool&) override {}

    // Searches every label collected since the test began, as the list is never cleared. True
    // means that the text was shown at some time, not that it is on the screen now.
    bool Shows(std::string_view text) const {
        for (const std::string& label : labels) {
            if (label.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::string click;
    std::vector<std::string> labels, buttons;
};

class PublisherDialogTest : public SdkTest {
protected:
    void StartRun() override {
        engine::Gui::SetBackend(&player);
        MyAdsManager::Instance()->Init();
        EventCenter::AddListener(EventCode::Pay_Success, EventHandler(this, [this](const std::any&, const KTEventArgs& args) {
                                     paid.push_back(args.Get<std::string>());
                                 }));
    }
    void TearDown() override {
        // Gui was given the address of the player member, so it must let go before the fixture is
        // destroyed.
        engine::Gui::SetBackend(nullptr);
        SdkTest::TearDown();
    }
    // The name is set first and the frame run after it, because the press happens while the dialog
    // draws its buttons.
    void Click(const char* button) {
        player.click = button;
        Frames(1);
    }

    ScriptedPlayer player;
    std::vector<std::string> paid;
};

TEST_F(PublisherDialogTest, APurchaseWaitsForThePlayersConfirmationOrCancellation) {
    engine::Settings::Set("sdk-pay-success", "false");  // not asked where a player answers
    Kel().publisher().preference() = SdkPreference::FromSettings();
    MyAdsManager::Instance()->Pay(6, "gold_1", "一袋金币", "1000金币", "商城");
    // The dialog stays open over many frames: nothing but the player's click settles the purchase.
    Frames(120);
    EXPECT_TRUE(PublisherDialog::Instance()->IsAskingPurchase());
    EXPECT_TRUE(player.Shows("模拟支付：一袋金币"));
    EXPECT_TRUE(paid.empty());
    Click("确认支付");
    EXPECT_EQ(paid, (std::vector<std::string>{"gold_1"}));
    EXPECT_FALSE(PublisherDialog::Instance()->IsAskingPurchase());

    MyAdsManager::Instance()->Pay(6, "gold_2", "两袋金币", "", "商城");
    Frames(2);
    Click("取消");
    EXPECT_EQ(paid.size(), 1u);
    EXPECT_FALSE(MyAdsManager::Instance()->payInfoDic.contains("gold_2"));  // the failure path ran
}

TEST_F(PublisherDialogTest, ARewardedVideoCountsDownItsLengthAndCanBeSkippedAsAFailure) {
    engine::Settings::Set("sdk-video-length", "3");
    engine::Settings::Set("sdk-video-result", "false");  // the player decides, not the setting
    Kel().publisher().preference() = SdkPreference::FromSettings();
    engine::Time::SetTimeScale(0);  // a paused game still plays the advert
    int rewarded = 0, failed = 0;
    MyAdsManager::Instance()->WatchAD("商店", [&] { ++rewarded; }, [&] { ++failed; }, nullptr);
    Frames(2);
    ASSERT_TRUE(PublisherDialog::Instance()->IsPlayingVideo());
    EXPECT_TRUE(player.Shows("广告剩余 3 秒"));
    // Sixty frames make one second, so the three-second advert shows 2 after these and ends within
    // the next 120. Rewarding earlier would fail the check in between.
    Frames(60);
    EXPECT_TRUE(player.Shows("广告剩余 2 秒"));
    EXPECT_EQ(rewarded, 0);
    Frames(2 * 60);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);

    MyAdsManager::Instance()->WatchAD("商店", [&] { ++rewarded; }, [&] { ++failed; }, nullptr);
    // Half a second in, well before the end, so the skip and not the countdown ends this advert.
    Frames(30);
    Click("跳过");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(PublisherDialog::Instance()->IsPlayingVideo());
}

TEST_F(PublisherDialogTest, WithoutAPlayerTheSettingsAnswer) {
    engine::Gui::SetBackend(nullptr);
    engine::Settings::Set("sdk-pay-success", "false");
    Kel().publisher().preference() = SdkPreference::FromSettings();
    MyAdsManager::Instance()->Pay(6, "gold_1", "一袋金币", "", "商城");
    Frames(2);
    EXPECT_FALSE(PublisherDialog::Instance()->IsAskingPurchase());
    EXPECT_FALSE(MyAdsManager::Instance()->payInfoDic.contains("gold_1"));
    EXPECT_TRUE(paid.empty());
}

TEST_F(PublisherDialogTest, TheAdvertTestPanelOpensOnlyInADebugBuild) {
    engine::Settings::Set("ads-test-mode", "true");
    // StartRun has already called Init, before the setting existed; the second call makes the
    // manager read it.
    MyAdsManager::Instance()->Init();
#ifdef NDEBUG
    EXPECT_FALSE(MyAdsManager::Instance()->isTestMode);
#else
    EXPECT_TRUE(MyAdsManager::Instance()->isTestMode);
#endif
}

}  // namespace
