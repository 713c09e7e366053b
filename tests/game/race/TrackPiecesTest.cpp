/*
 * Tests the box that travels with the player and asks for a respawn when the player has left it,
 * and the controller that switches objects between laps. Leaving the box starts a wait of half a
 * second, after which the position and a few excuses decide whether the request event is sent. The
 * fixture counts those events, and the tests move the vehicle and call the box's methods directly
 * to choose the moment. The lap tests need no vehicle and read the active flags of plain objects.
 */
#include <any>

#include "engine/physics/BoxCollider.h"
#include "game/race/track/MonoLevelLapObjectController.h"
#include "game/race/track/TriggerLogic.h"
#include "game/vehicle/VehicleFixture.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"

namespace {

using engine::Vector3;

// The player's road box on a straight road, the player racing on it.
class RoadBoxTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        Route({{0, 0, 0}, {0, 0, 200}, {0, 0, 400}}, {-6, 6});
        player = StartPlayer("car_2000001", 2000001, {0, 0.2f, 20});
        EventCenter::AddListener(EventCode::Game_CarRequestRespawn,
                                 EventHandler(this, [this](const std::any&, const KTEventArgs&) { ++requests; }));
        // Two frames pass before the box is fetched from the manager, and the assertion stops the
        // test if it is still not there.
        Frames(2);
        logic = BikeControlManager::I()->triggerLogic.get();
        ASSERT_TRUE(logic);
    }

    // Returns the first box collider found on the vehicle or its children. It is dereferenced
    // without a check, so the vehicle must have one.
    engine::Collider& PlayerCollider() const { return *player->gameObject()->GetComponentInChildren<engine::BoxCollider>(); }
    // The player's vehicle leaves the box sideways; it is held there, off the road.
    void LeaveBox() const {
        // The road reaches 6 units to each side, so x = 40 is far off it. The vehicle is moved
        // first, because the later check looks at where it is and not just at the exit.
        player->transform()->SetPosition({40, 0.5f, 20});
        logic->OnTriggerExit(PlayerCollider());
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60)); }

    BikeControl* player = nullptr;
    TriggerLogic* logic = nullptr;
    int requests = 0;
};

TEST_F(RoadBoxTest, LeavingTheBoxAsksForARespawnOnlyAfterHalfASecondOutside) {
    LeaveBox();
    // The two waits make 24 and then 36 frames in all, 0.4 s and 0.6 s, one on each side of the
    // half second.
    Seconds(0.4f);
    EXPECT_EQ(requests, 0);
    Seconds(0.2f);
    EXPECT_EQ(requests, 1);
}

TEST_F(RoadBoxTest, ComingBackWithinHalfASecondAsksForNothing) {
    LeaveBox();
    Seconds(0.2f);
    // The vehicle is back on the road after 0.2 s. The further 0.5 s goes past the moment of the
    // check, so the zero shows that the check ran and found it inside.
    player->transform()->SetPosition({0, 0.5f, 22});
    Seconds(0.5f);
    EXPECT_EQ(requests, 0);
}

TEST_F(RoadBoxTest, AJumpARespawnUnderWayOrACollisionSwitchedOffExplainsTheExit) {
    BikeControlManager* manager = BikeControlManager::I();
    auto* car = player->gameObject()->GetComponent<CarForSelect>();
    auto* fly = engine::GameObject::Create("jump")->AddComponent<MonoFlyForCar2>();
    // The jump has to be in the manager's list, where its flying flag is looked up.
    manager->flyList.push_back(fly);
    // Each entry switches one excuse on or off. The collision entry is inverted, since there the
    // excuse is that the flag is false.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> exemptions = {
        {"flying", [&](bool on) { fly->isPlayerFlying = on; }},
        {"respawning", [&](bool on) { manager->isResetPos = on; }},
        {"collision off", [&](bool on) { car->isCarColliderEnable = !on; }},
    };
    for (const auto& [name, set] : exemptions) {
        set(true);
        // Called directly to skip the half-second wait. Each excuse is taken back before the next
        // one is set, so it has to hold on its own.
        logic->TriggerSomeLogic();
        EXPECT_EQ(requests, 0) << name;
        set(false);
    }
    // The same call with no excuse left sends one request. This proves that the zeros above came
    // from the excuses and not from a check that does nothing.
    logic->TriggerSomeLogic();
    EXPECT_EQ(requests, 1) << "nothing explains it";
}

TEST_F(RoadBoxTest, TheDeveloperFlagSparesOnlyTheNextExitWhoeverLeaves) {
    BikeControlManager::I()->isTestCheat = true;
    auto* other = engine::GameObject::Create("other")->AddComponent<engine::BoxCollider>();
    // The flag is used up by whichever collider leaves first, so the player's own exit afterwards
    // is judged as usual.
    logic->OnTriggerExit(*other);
    EXPECT_FALSE(BikeControlManager::I()->isTestCheat) << "an opponent's exit used it up";
    LeaveBox();
    Seconds(0.6f);
    EXPECT_EQ(requests, 1);
}

TEST_F(RoadBoxTest, TheTrapTestSeesOnlyTrapCollidersInsideTheBox) {
    EXPECT_FALSE(logic->CheckForTrapColliders()) << "a bare road";
    auto* trap = engine::GameObject::Create("trap");
    trap->layer = engine::LayerMask::NameToLayer("Trap");
    trap->transform()->SetPosition(logic->transform()->position() + Vector3(0, 1, 3));
    trap->AddComponent<engine::BoxCollider>();
    // A frame passes after each change, so that the physics knows the collider at its new place
    // before the box is asked.
    Frames(1);
    EXPECT_TRUE(logic->CheckForTrapColliders());
    // The trap is moved along the road and keeps its layer, so the distance alone makes the
    // difference.
    trap->transform()->SetPosition(logic->transform()->position() + Vector3(0, 1, 60));
    Frames(1);
    EXPECT_FALSE(logic->CheckForTrapColliders()) << "beyond the box";
}

using LapObjectsTest = IsolatedTest;

TEST_F(LapObjectsTest, TheFirstLapsSetStartsShownTheSecondHiddenAndEachSwitches) {
    auto* root = engine::GameObject::Create("level");
    auto* first = engine::GameObject::Create("first", root->transform());
    auto* second = engine::GameObject::Create("second", root->transform());
    // The first object starts hidden and the second shown, the reverse of what the controller must
    // set up, so both have to change in the first frame.
    first->SetActive(false);
    auto* lap = root->AddComponent<MonoLevelLapObjectController>();
    lap->lapObjects_1 = {first};
    lap->lapObjects_2 = {second};
    Frames(1);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // Hiding the first set and showing the second are separate calls, and a lap change needs both.
    lap->SetLapObjects_1_Hide();
    lap->SetLapObjects_2();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    lap->SetLapObjectsAll();
    EXPECT_TRUE(first->activeSelf());

    auto* lone = engine::GameObject::Create("lone")->AddComponent<MonoLevelLapObjectController>();
    lone->lapObjects_1 = {first};
    // The object is hidden again before the new controller's first frame, so being active
    // afterwards is that controller's work.
    first->SetActive(false);
    Frames(1);
    EXPECT_TRUE(first->activeSelf()) << "an empty second set: only the first is switched on";
}

}  // namespace
