/*
 * Puts a group of twelve numbered areas through hand-made trigger calls and checks what follows:
 * the respawn area held by GameManager, the inside flag kept per area, and the group's count of
 * time spent outside. SetUp builds the road, the areas and the player's car, then announces the
 * level start. From there the tests move the player by passing the car's own box collider to Enter
 * and Exit, and let time pass with Frames.
 */
#include <any>

#include "game/race/GameManager.h"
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
        // Sent last, when the group is awake with its list filled and the car is in
        // CurrentCarList, so that listeners meet a complete scene.
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
    }

    MonoCarValidArea* Area(int id) const { return group->GetValidArea(id); }
    // Ids must lie between 1 and 12. GetValidArea answers null for others, such as 13, and the
    // result is dereferenced here.
    void Checkpoints(std::initializer_list<int> ids) const {
        for (int id : ids) Area(id)->isInvisableCheckPoint = true;
    }
    void Enter(int id) const { Area(id)->OnTriggerEnter(PlayerCollider()); }
    void Exit(int id) const { Area(id)->OnTriggerExit(PlayerCollider()); }
    // The car needs a box collider on itself or on a child, because the result is dereferenced.
    engine::Collider& PlayerCollider() const { return *player->gameObject()->GetComponentInChildren<engine::BoxCollider>(); }

    MonoCarValidAreaGroup* group = nullptr;
    BikeControl* player = nullptr;
    CarForSelect* car = nullptr;
};

TEST_F(ValidAreaTest, EveryCheckpointThePlayerEntersBecomesItsSpawnArea) {
    Checkpoints({3, 7});
    Enter(7);
    EXPECT_EQ(GameManager::Instance()->respownArea.get(), Area(7));
    Enter(5);
    EXPECT_EQ(GameManager::Instance()->respownArea.get(), Area(7)) << "not a checkpoint";
    Enter(3);
    EXPECT_EQ(GameManager::Instance()->respownArea.get(), Area(3)) << "backwards too";
}

TEST_F(ValidAreaTest, APlayerWithCollisionOffMarksNothing) {
    Checkpoints({4, 10});
    car->isCarColliderEnable = false;
    // Area 10 is marked as a checkpoint, so the switched-off collider is the one reason left for
    // the respawn area to stay empty.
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
    // Enough frames to carry the count just past one second, where it is cleared. What remains
    // afterwards must be below 0.1.
    Frames(61);
    EXPECT_LT(group->time, 0.1f) << "cleared after a second outside, and counting again";
    EXPECT_EQ(requests, 0) << "the group asks for no respawn";
}

TEST_F(ValidAreaTest, AFreshGroupKnowsItsAreasAndStopsListeningAtCleanUp) {
    EXPECT_EQ(group->InsideDictionary.size(), 12u);
    EXPECT_EQ(group->GetValidArea(13), nullptr);
    EXPECT_TRUE(group->isBegin);
    group->CleanUp();
    // Cleared by hand, so a listener that CleanUp left attached would show itself by setting the
    // flag again.
    group->isBegin = false;
    EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
    EXPECT_FALSE(group->isBegin);
}

}  // namespace
