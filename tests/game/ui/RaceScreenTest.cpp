#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/text/TextGraphic.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/sdk/services/MyAdsManager.h"
#include "game/ui/views/ViewInGame.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/vehicle/CarForSelect.h"
#include "HomeFixture.h"
#include "support/IsolatedTest.h"
#include "support/RaceScene.h"

namespace {

// The race screen over a player's vehicle standing on the ground, with the inventory it reads.
class RaceScreenTest : public HomeFixture<IsolatedTest> {
protected:
    ViewInGame* OpenRace(int level, int nos, int shield) {
        SaveLevel(level);
        engine::EncryptedPrefs::DeleteKey(ConstSaveKey::CURRENCY_SAVE_KEY);
        RaceScene::DefineGameLayers();
        StartGame();
        ItemManager::Instance()->AddNOS(nos, false, "");
        ItemManager::Instance()->AddShield(shield, false, "");
        RaceScene::Route({{0, 0, -20}, {0, 0, 100}, {0, 0, 220}}, {8, 8});
        engine::GameObject* car = RaceScene::Vehicle("car_2000001", {0, 1, 0});
        player = car->GetComponent<CarForSelect>();
        player->InitByConfig(RaceScene::Record(2000001), true, false);
        GameManager::Instance()->CurrentCarList = {engine::Ref<CarForSelect>(player)};
        ViewOpenCommand::Create(ViewCode::Game, {}).Execute();
        Steps(30);
        for (const auto& view : ui->viewList)
            if (auto* race = dynamic_cast<ViewInGame*>(view.get())) return race;
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

    CarForSelect* player = nullptr;
};

// A boost spends one NOS, ignores clicks while it runs, and five seconds later the button rests again with its
// shield object hidden, as the player owns no shields; with none left the button offers two for an advert.
TEST_F(RaceScreenTest, TheNosButtonBoostsOnceAtATimeThenOffersAnAdvert) {
    ViewInGame* race = OpenRace(5, 1, 0);
    ASSERT_TRUE(race);
    ASSERT_TRUE(Shown(race->button_nos.get()));
    EXPECT_TRUE(Shown(race->widget_nos_count));
    EXPECT_FALSE(Shown(race->widget_ad_get_nos));

    race->button_nos->onClick.Invoke();
    EXPECT_EQ(ItemManager::Instance()->NOS, 0);
    EXPECT_EQ(engine::EncryptedPrefs::GetString(ConstSaveKey::CURRENCY_SAVE_KEY), "0,0,0") << "spent on disk at once";
    EXPECT_FALSE(race->button_nos->interactable());
    EXPECT_TRUE(race->tween_nos_process_tween.IsPlaying());
    EXPECT_TRUE(player->Shield->activeSelf());
    race->button_nos->onClick.Invoke();  // while it runs: nothing
    EXPECT_EQ(ItemManager::Instance()->NOS, 0);

    Steps(60 * 5 + 10);
    EXPECT_TRUE(race->button_nos->interactable());
    EXPECT_FALSE(player->Shield->activeSelf()) << "no shields owned";
    EXPECT_TRUE(Shown(race->widget_ad_get_nos));
    EXPECT_FALSE(Shown(race->widget_nos_count));

    MyAdsManager* ads = MyAdsManager::Instance();
    ads->isTestMode = true;
    Steps(15);  // past the click gap
    race->button_nos->onClick.Invoke();
    ASSERT_TRUE(ads->CurrentWatchADOnFinish);
    ads->CurrentWatchADOnFinish();
    EXPECT_EQ(ItemManager::Instance()->NOS, 2);
    EXPECT_EQ(race->tmp_nos_count->text, "2");
    EXPECT_FALSE(Shown(race->widget_ad_get_nos));
    EXPECT_TRUE(Shown(race->widget_nos_count));
}

TEST_F(RaceScreenTest, AShieldOwnerKeepsTheShieldAfterABoostAndTheFinishHidesTheButton) {
    ViewInGame* race = OpenRace(5, 2, 1);
    ASSERT_TRUE(race);
    EXPECT_TRUE(Shown(race->widget_shield));
    EXPECT_EQ(race->tmp_shieldCount->text, "1");
    race->button_nos->onClick.Invoke();
    Steps(60 * 2);
    EventCenter::SendEvent(nullptr, EventCode::Game_PlayerArriveFinishArea);
    EXPECT_FALSE(Shown(race->button_nos.get())) << "even during a boost";
    Steps(60 * 2);  // the result screen replaces the race screen 2.5 s after the finish
    EXPECT_TRUE(player->Shield->activeSelf());
    EXPECT_FALSE(Shown(race->button_nos.get()));
}

// Below the NOS module's level the button never shows; on the second level it hides while no NOS is owned.
TEST_F(RaceScreenTest, TheNosButtonShowsFromItsModuleLevel) {
    struct Case {
        int level, nos;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{1, 3, false}, {2, 0, false}, {2, 1, true}, {3, 0, true}}) {
        engine::Runtime::Reset();
        ViewInGame* race = OpenRace(c.level, c.nos, 0);
        ASSERT_TRUE(race);
        EXPECT_EQ(Shown(race->button_nos.get()), c.shown) << c.level << " " << c.nos;
    }
}

TEST_F(RaceScreenTest, TheHitFlashIsNotRestartedAndTheLapLabelCountsFromOne) {
    ViewInGame* race = OpenRace(5, 0, 0);
    ASSERT_TRUE(race);
    EventCenter::SendEvent(nullptr, EventCode::Game_PlayViewHitEffect);
    Steps(12);
    const float partWay = race->canvasGroupHit->alpha;
    EXPECT_GT(partWay, 0.1f);
    EventCenter::SendEvent(nullptr, EventCode::Game_PlayViewHitEffect);  // within the 0.8 s: the same flash
    EXPECT_NEAR(race->canvasGroupHit->alpha, partWay, 1e-4f);
    Steps(60);
    EXPECT_NEAR(race->canvasGroupHit->alpha, 0, 1e-3f) << "up and back down once";

    EventCenter::SendEvent(nullptr, EventCode::Game_PlayerAddLaps, 0);
    EXPECT_EQ(race->tmp_boss_lap_1->text, "1");
    EXPECT_EQ(race->tmp_boss_lap->text, "/2");
}

}  // namespace
