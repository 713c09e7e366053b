/*
 * Opens the home screen over saves at chosen levels and checks its locks, counters, music, buttons
 * and the handing on of a queued purchase. Each test writes the level before StartGame, opens the
 * screen, then acts through the managers or buttons and reads the view's widgets. Restart begins a
 * new run over the same saves, which lets one order be followed across several runs. Where a
 * screen has no template to open, the log is the evidence that the right one was asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/sound/SoundManager.h"
#include "game/sdk/results/VeltoSdkPayResult.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/vehicle/BikeControlManager.h"
#include "HomeFixture.h"
#include "support/IsolatedTest.h"

namespace {

class HomeScreenTest : public HomeFixture<IsolatedTest> {
protected:
    // Null counts as hidden. activeSelf is the object's own switch, so an inactive parent makes no
    // difference here.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Logged(const std::string& text) {
        // Matches any part of a message and looks through all entries held so far, so the text
        // must be specific enough to single out one event.
        for (const auto& entry : engine::Log::Entries())
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }
    // A new run of the game over the same saves.
    void Restart() {
        // StartGame assigns frame and ui anew, but a ViewMain pointer taken before the reset
        // belongs to the earlier run and must be fetched again.
        engine::Runtime::Reset();
        StartGame();
    }
};

// Unlock levels of the authored table: garage 2, shop 4, daily tasks 5, pass 7; a module is open from its level on.
TEST_F(HomeScreenTest, ModulesUnlockAtTheirLevelAndTheFirstLevelShowsOnlyTheTip) {
    struct Case {
        int level;
        bool garage, shop, task, pass;
    };
    // The rows sit exactly on the unlock levels, so a comparison that is off by one fails. At
    // level 4, for example, garage (2) and shop (4) are open while daily tasks (5) and pass (7)
    // are still locked.
    for (const Case& c : std::vector<Case>{{1, false, false, false, false},
                                           {2, true, false, false, false},
                                           {4, true, true, false, false},
                                           {5, true, true, true, false},
                                           {7, true, true, true, true}}) {
        // The cases share one test, so each must clear the previous run before it saves its own
        // level and starts again.
        engine::Runtime::Reset();
        SaveLevel(c.level);
        StartGame();
        ViewMain* home = OpenHome();
        ASSERT_TRUE(home) << c.level;
        EXPECT_EQ(Shown(home->image_garage_lock.get()), !c.garage) << c.level;
        EXPECT_EQ(Shown(home->image_garage_icon.get()), c.garage) << c.level;
        EXPECT_EQ(Shown(home->image_shop_lock.get()), !c.shop) << c.level;
        EXPECT_EQ(Shown(home->image_task_lock.get()), !c.task) << c.level;
        EXPECT_EQ(Shown(home->image_pass_lock.get()), !c.pass) << c.level;
        EXPECT_EQ(Shown(home->button_season.get()), c.pass) << c.level;
        // Among these rows only level 1 hides the two widgets; the tip background below is
        // expected at every row.
        EXPECT_EQ(Shown(home->widget_bot), c.level > 1) << c.level;
        EXPECT_EQ(Shown(home->widget_right_top), c.level > 1) << c.level;
        EXPECT_TRUE(Shown(home->image_tip_background)) << c.level;
        EXPECT_EQ(home->text_level_name->text, "关卡 " + std::to_string(c.level));
    }
}

TEST_F(HomeScreenTest, CountersFollowTheInventoryAndTheMusicStarts) {
    SaveLevel(3);
    StartGame();
    // Added before the screen opens, so the first check covers the initial drawing. The later
    // changes happen with the screen open and cover its updating: 250 - 50 gives 200.
    ItemManager::Instance()->AddGold(250, false, "");
    ViewMain* home = OpenHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->text_gold_top->text, "250");
    ItemManager::Instance()->AddNOS(2, true, "");
    ItemManager::Instance()->AddShield(1, true, "");
    ItemManager::Instance()->AddGold(-50, true, "");
    EXPECT_EQ(home->text_gold_top->text, "200");
    EXPECT_EQ(home->text_nos_top->text, "2");
    EXPECT_EQ(home->text_shield_top->text, "1");

    engine::AudioSource* music = SoundManager::Instance()->_audioSource.get();
    // An assertion rather than an expectation, since the lines below dereference both the source
    // and its clip.
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->name, "bgm_normal");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(BikeControlManager::I()->isCallBeginByDragToMove) << "the next hold begins the race";
}

// Screens later work builds are opened by their code; until their templates exist the screen manager says so.
TEST_F(HomeScreenTest, UnlockedModuleButtonsOpenTheirScreensByCode) {
    // Level 7 is the highest unlock level of the four gated modules, so none of these buttons is
    // held back by a lock.
    SaveLevel(7);
    StartGame();
    ViewMain* home = OpenHome();
    ASSERT_TRUE(home);
    struct Case {
        KTUIButton* button;
        const char* key;
    };
    for (const Case& c : std::vector<Case>{{home->button_garage.get(), "ViewGarage_New"},
                                           {home->button_pass.get(), "ViewPass"},
                                           {home->button_shop.get(), "ViewShop"},
                                           {home->button_task.get(), "ViewDailyTask"},
                                           {home->button_setting.get(), "ViewSetting"}}) {
        // The 20 steps after each click amount to a third of a second, so the next button's click
        // is not swallowed by the gap that follows this one.
        c.button->onClick.Invoke();
        Steps(20);  // past the click gap
        EXPECT_TRUE(Logged(std::string("UI: no template for screen ") + c.key)) << c.key;
    }
}

// A purchase that completes while the game starts is kept until the home screen hands it on; the offer's
// content is granted then, once, and never again on a later run.
TEST_F(HomeScreenTest, APurchaseQueuedBeforeTheHomeScreenIsGrantedOnceAcrossRestarts) {
    SaveLevel(3);
    StartGame();
    VeltoSdkPayResult::OnPayResult(PayResult{true, "gold_1", "order-7", "token", "", ""});
    // This list belongs to the current Frame, and Restart creates another one. What is granted
    // later must therefore come from saved data, not from this list.
    EXPECT_EQ(frame->additionalPaySuccessList.size(), 1u);
    Restart();  // quit before the home screen: the order waits in the ledger
    // Starting the managers grants nothing by itself; the gold arrives only once the home screen
    // opens.
    EXPECT_EQ(ItemManager::Instance()->Gold, 0);

    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(ItemManager::Instance()->Gold, 1000) << "gold_1 holds 1000 gold";
    EXPECT_EQ(Home()->text_gold_top->text, "1000");
    // A second drawing must not hand the same order on again, which would bring the gold to 2000.
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();  // drawn again
    Steps(5);
    EXPECT_EQ(ItemManager::Instance()->Gold, 1000);

    Restart();
    ASSERT_TRUE(OpenHome());
    // The 1000 now comes from the save. The repeated report below carries the same order id and
    // arrives with the home screen open, yet must add nothing either.
    EXPECT_EQ(ItemManager::Instance()->Gold, 1000);
    VeltoSdkPayResult::OnPayResult(PayResult{true, "gold_1", "order-7", "token", "", ""});  // reported again
    EXPECT_EQ(ItemManager::Instance()->Gold, 1000);
}

TEST_F(HomeScreenTest, AShieldGainDressesTheWaitingVehicleOnlyWhenThereIsOne) {
    SaveLevel(3);
    StartGame();
    ViewMain* home = OpenHome();
    ASSERT_TRUE(home);
    // The gain has to pass through without a vehicle to act on, and the counter still goes from 0
    // to 1.
    ItemManager::Instance()->AddShield(1, true, "");  // no race vehicle yet: only the counter
    EXPECT_EQ(home->text_shield_top->text, "1");
}

}  // namespace
