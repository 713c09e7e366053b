#include <any>

#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoCarValidArea.h"
#include "game/race/route/MonoCarValidAreaGroup.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

// Twelve areas along a straight road, checkpoints where a test says, and the player racing on it.
class ValidAreaTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        MyCarAIManager::Instance()->Init();
        Route({{0, 0, 0}, {0, 0, 200}, {0, 0, 400}}, {-6, 6});
        auto* areas = engine::GameObject::Create("valid_areas", level->transform());
        areas->SetActive(false);  // as in a template: the group wakes with its list filled
        group = areas->AddComponent<MonoCarValidAreaGroup>();
        for (int id = 1; id <= 12; ++id) {
            auto* area = engine::GameObject::Create("area_" + std::to_string(id), group->transform())->AddComponent<MonoCarValidArea>();
            area->id = id;
            area->group = group;
            group->validAreaList.push_back(area);
        }
        player = StartPlayer("car_2000001", 2000001, {0, 0.2f, 20});
        car = player->gameObject()->GetComponent<CarForSelect>();
        car->isCarColliderEnable = true;
        GameManager::Instance()->CurrentCarList = {car};
        areas->SetActive(true);
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
    }

    MonoCarValidArea* Area(int id) const { return group->GetValidArea(id); }
    void Checkpoints(std::initializer_list<int> ids) const {
        for (int id : ids) Area(id)->isInvisableCheckPoint = true;
    }
    void Enter(int id) const { Area(id)->OnTriggerEnter(PlayerCollider()); }
    void Exit(int id) const { Area(id)->OnTriggerExit(PlayerCollider()); }
    engine::Collider& PlayerCollider() const { return *player->gameObject()->GetComponentInChildren<engine::BoxCollider>(); }
    static int CatchUp() {
        const auto& area = GameManager::Instance()->AICarValidArea;
        return area ? area->id : 0;
    }

    MonoCarValidAreaGroup* group = nullptr;
    BikeControl* player = nullptr;
    CarForSelect* car = nullptr;
};

TEST_F(ValidAreaTest, ThePlayersCheckpointMovesTheCatchUpAreaToTheFirstCheckpointThreeOrMoreBehind) {
    Checkpoints({3, 4, 7, 10});
    Enter(10);
    EXPECT_EQ(CatchUp(), 7);
    EXPECT_EQ(GameManager::Instance()->respownArea.get(), Area(10)) << "the player's spawn area";
    Enter(3);
    EXPECT_EQ(CatchUp(), 7) << "no checkpoint three or more behind area 3";
    EXPECT_EQ(GameManager::Instance()->respownArea.get(), Area(3));
    Enter(7);
    EXPECT_EQ(CatchUp(), 4) << "in a normal level the catch-up area follows every candidate, backwards too";
}

TEST_F(ValidAreaTest, OnABossLevelsSecondLapTheCatchUpAreaOnlyMovesForward) {
    Checkpoints({2, 4, 7, 10});
    BossManager::Instance()->isOpenBossLevel = true;
    Enter(7);
    EXPECT_EQ(CatchUp(), 4) << "lap 1: the candidate is always taken";
    Enter(4);
    EXPECT_EQ(CatchUp(), 4) << "no candidate behind 4";
    MyCarAIManager::Instance()->playerProgress->AddLaps();
    Enter(10);
    EXPECT_EQ(CatchUp(), 7);
    EXPECT_EQ(GameManager::Instance()->AICarValidLaps, 1);
    Enter(7);
    EXPECT_EQ(CatchUp(), 7) << "the same lap's candidate 4 lies behind 7";
}

TEST_F(ValidAreaTest, APlayerWithCollisionOffMarksNothing) {
    Checkpoints({4, 10});
    car->isCarColliderEnable = false;
    Enter(10);
    EXPECT_FALSE(group->isFirstIn);
    EXPECT_FALSE(group->InsideDictionary.at(10));
    EXPECT_FALSE(GameManager::Instance()->respownArea);
}

TEST_F(ValidAreaTest, ASecondOutsideEveryAreaOnlyStartsTheCountAgain) {
    int requests = 0;
    EventCenter::AddListener(EventCode::Game_CarRequestRespawn,
                             EventHandler(this, [&](const std::any&, const KTEventArgs&) { ++requests; }));
    Enter(1);
    EXPECT_TRUE(group->InsideDictionary.at(1));
    Frames(30);
    EXPECT_EQ(group->time, 0) << "inside an area";
    Exit(1);
    Frames(30);
    EXPECT_GT(group->time, 0.4f);
    Enter(2);
    EXPECT_EQ(group->time, 0) << "back on the road";
    Exit(2);
    Frames(61);
    EXPECT_LT(group->time, 0.1f) << "cleared after a second outside, and counting again";
    EXPECT_EQ(requests, 0) << "the group asks for no respawn";
}

TEST_F(ValidAreaTest, AFreshGroupKnowsItsAreasAndStopsListeningAtCleanUp) {
    EXPECT_EQ(group->InsideDictionary.size(), 12u);
    EXPECT_EQ(group->GetValidArea(13), nullptr);
    EXPECT_TRUE(group->isBegin);
    group->CleanUp();
    group->isBegin = false;
    EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
    EXPECT_FALSE(group->isBegin);
}

}  // namespace
