/*
 * Exercises the respawn of the player's vehicle, from the request to the return onto the road. The
 * fixture counts respawn requests whoever sends them; the tests provoke them through stuck states
 * or a trap hit, or send the event themselves, then step the physics past the wait and check where
 * the vehicle stands. Other tests cover which poses are recorded for a return, when no request may
 * come, and what a shield hit costs. Times are counted in physics steps of 0.02 s, 50 to a second.
 */
#include <functional>

#include "VehicleFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/shop/ItemManager.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/vehicle/respawn/BikeResetControlManager.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

using engine::Vector3;

// The player's vehicle on a straight route of 1 km, with the respawn requests counted.
class Respawn : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        MyCarAIManager::Instance()->Init();
        EventCenter::AddListener(EventCode::Game_CarRequestRespawn,
                                 {this, [this](const std::any&, const KTEventArgs&) { ++requests; }});
        Route({{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}}, {-6, 6});
    }
    // Fills bike, which car() and the tests dereference, so it has to run before either is used.
    BikeControl* Start(Vector3 at, engine::Quaternion rotation = engine::Quaternion::identity()) {
        bike = StartPlayer("car_2000001", 2000001, at, rotation);
        return bike;
    }
    CarForSelect* car() const { return bike->GetComponent<CarForSelect>(); }
    // Sideways distance from the route point nearest the player, measured along that point's own x
    // axis. The point comes from the player's manager, so a player must have been started.
    static float Lateral(const Vector3& at) {
        return BikeControlManager::I()->nearestPoint->transform()->InverseTransformPoint(at).x;
    }

    BikeControl* bike = nullptr;
    int requests = 0;
};

// One way of getting stuck. The test calls setUp without a check, so it must hold a function,
// while step may be null for a fault that needs no upkeep.
struct Fault {
    const char* name;
    std::function<void(BikeControl&)> setUp;  // after the start
    std::function<void(BikeControl&)> step;  // before every physics step
    float within;                            // seconds until the request
};

TEST_F(Respawn, EachStuckPlayerIsRespawnedOnceOntoTheRoad) {
    const Fault faults[] = {
        {"stalled against a wall with the throttle held",
         [](BikeControl&) {
             auto* wall = engine::GameObject::Create("wall");
             wall->transform()->SetPosition({0, 1, 8});
             // The wall is 2 m deep around z = 8, so its near face is at z = 7, two metres ahead
             // of the start, and its 40 m width leaves no way round on a road 12 m wide.
             wall->AddComponent<engine::BoxCollider>()->size = {40, 4, 2};
             InputManager::Instance()->SetHandThrottleInput(true);
         },
         nullptr, 2.0f},
        {"over-fast",
         [](BikeControl&) {},
         [](BikeControl& b) { b.myRigidbody()->SetVelocity(b.transform()->forward() * (420 / 3.6f)); }, 0.6f},
        {"long in the air", [](BikeControl& b) { b.transform()->SetPosition({0, 400, 5}); }, nullptr, 6.0f},
        {"turned away while slow, wedged",
         [](BikeControl&) {},
         [](BikeControl& b) { b.transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0)); }, 2.0f},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        Start({0, 0.2f, 5});
        InputManager::Instance()->SetHandThrottleInput(false);
        fault.setUp(*bike);
        // Cleared after the fault is set up, so requests from an earlier case or from the start do
        // not count.
        requests = 0;
        int steps = 0;
        for (; requests == 0 && steps < 50 * 8; ++steps) {
            // Upkeep is repeated because a single push would fade: over-fast is held at 420 / 3.6
            // = 116.7 m/s, and the wedged vehicle is turned back to 90° each time. The loop ends
            // with the request, so the fault does not fight the placement that follows.
            if (fault.step) fault.step(*bike);
            Steps(1);
        }
        EXPECT_EQ(requests, 1);
        // The tolerance is about five steps either way: for over-fast, 0.6 s is step 30, so
        // roughly steps 25 to 35 pass.
        EXPECT_NEAR(steps * 0.02f, fault.within, 0.1f) << "after its time";
        // The respawn: 1 s to the placement, 0.2 s more to the blink and the collision role.
        for (int i = 0; i < 50 * 2; ++i) Steps(1);
        EXPECT_EQ(requests, 1) << "once";
        EXPECT_TRUE(car()->isCarColliderEnable);
        EXPECT_FALSE(bike->myRigidbody()->isKinematic());
        EXPECT_LT(std::fabs(Lateral(bike->transform()->position())), 6) << "on the road";
        EXPECT_LT(bike->transform()->position().y, 2);
        EXPECT_LT(Vector3::Angle(bike->transform()->up(), Vector3::up()), 20) << "upright";
        // The level is released and the vehicle and wall are destroyed, with a frame run
        // afterwards, so that the next fault does not meet this one's leftovers.
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
        engine::Object::Destroy(bike->gameObject());
        // Works as an if: the body runs once when a wall is found and not at all for the faults
        // that build none.
        for (auto* wall = engine::GameObject::Find("wall"); wall; wall = nullptr) engine::Object::Destroy(wall);
        Frames(1);
    }
}

TEST_F(Respawn, RidingAlongTheRoadsEdgeFromTheStartStaysInTheRoadBox) {
    // The road box spans the road from the race start on: the first stretch is ridden edge to edge too.
    Start({0, 0.2f, 5});
    InputManager::Instance()->SetHandThrottleInput(true);
    for (const float ratio : {0.9f, -0.9f}) {
        InputManager::Instance()->SetDragPointRatio(ratio);
        Steps(50 * 4);
        // Multiplying by the ratio makes both sides positive when the vehicle is on the side it
        // was steered to. With 0.9 it has to be more than 3 / 0.9 = 3.33 m from the centre line.
        EXPECT_GT(Lateral(bike->transform()->position()) * ratio, 3) << "at the edge " << ratio;
    }
    EXPECT_EQ(requests, 0);
}

TEST_F(Respawn, AfterTheFinishNoWatchAsks) {
    // The same height as the long-in-the-air fault, which brings a request after about 6 s; the 8
    // s stepped below would therefore show one if the finish did not hold it back.
    Start({0, 400, 5});
    car()->isHitFinish = true;
    bike->GetComponent<MonoPlayerCarLevelProgress>()->SetFinish();
    Steps(50 * 8);
    EXPECT_EQ(requests, 0);
}

TEST_F(Respawn, PosesAreRecordedEvery2sAndATenthOfTheSplineApartAndTheNewestIsUsed) {
    Start({0, 0.2f, 5});
    InputManager::Instance()->SetHandThrottleInput(true);
    BikeResetControlManager* records = BikeResetControlManager::I();
    Steps(50 * 9);
    // The lap changes between two stretches of riding, so the oldest record must carry lap 0 and
    // the newest lap 1.
    bike->GetComponent<MonoPlayerCarLevelProgress>()->AddLaps();
    Steps(50 * 3);
    const auto& history = records->posionHistory;
    // Twelve seconds at one pass every 2 s could give six records; the distance rule thins them
    // out, hence the upper bound of five.
    ASSERT_GE(history.size(), 3u);
    EXPECT_LE(history.size(), 5u);
    for (std::size_t i = 1; i < history.size(); ++i)
        EXPECT_GE(history[i].carPos.z - history[i - 1].carPos.z, 99) << "a tenth of the 1 km spline apart";
    EXPECT_EQ(history.front().laps, 0) << "each with the lap the player was on";
    EXPECT_EQ(history.back().laps, 1);
    // A copy, because history refers to the live list, whose last entry is changed by the respawn
    // (its respawnNum is checked below).
    const RespawnInfo_New newest = history.back();

    // Off the road and falling: the newest record takes it back.
    bike->transform()->SetPosition({40, -30, newest.carPos.z + 200});
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New{});
    EXPECT_FALSE(BikeControlManager::I()->isCamFollowCar) << "the crash shows for a second";
    Steps(48);
    EXPECT_GT(bike->transform()->position().x, 30) << "not yet";
    int steps = 48;
    // The vehicle was put at x = 40 and the road ends at 6, so x above 30 means it has not been
    // placed yet. The cap of 60 steps ends the loop if no placement comes.
    for (; bike->transform()->position().x > 30 && steps < 60; ++steps) Steps(1);
    EXPECT_NEAR(steps, 51, 1) << "placed a physics step after the second";
    EXPECT_LT(Vector3::Distance(bike->transform()->position(), newest.carPos), 1.5f);
    EXPECT_EQ(history.back().respawnNum, 1);
    EXPECT_TRUE(bike->myRigidbody()->isKinematic() == false);
}

TEST_F(Respawn, NoPoseIsRecordedOffTheWheels) {
    // Thrown up over the road and carried on along it for three seconds, past a recording pass and more
    // than a tenth of the spline: a pose taken in the air would put the vehicle back up there.
    Start({0, 0.2f, 5});
    InputManager::Instance()->SetHandThrottleInput(true);
    Steps(50 * 7);
    BikeResetControlManager* records = BikeResetControlManager::I();
    const std::size_t before = records->posionHistory.size();
    ASSERT_GT(before, 0u);
    bike->transform()->SetPosition(bike->transform()->position() + Vector3(0, 2.5f, 0));
    for (int i = 0; i < 50 * 3; ++i) {
        // Setting the vertical speed to 0 before each step keeps the fall from building up, and 60
        // m/s for 3 s covers 180 m, well over the 100 m that a tenth of the spline measures.
        bike->myRigidbody()->SetVelocity({0, 0, 60});
        Steps(1);
        // The first two steps are left out, giving the wheels time to report that they have left
        // the road.
        if (i > 1) {
            ASSERT_EQ(0, bike->GroundedNum()) << i;
        }
    }
    EXPECT_EQ(requests, 0) << "still over the road";
    for (const RespawnInfo_New& pose : records->posionHistory) EXPECT_LT(pose.carPos.y, 1) << pose.carPos.z;
    EXPECT_EQ(records->posionHistory.size(), before);
}

TEST_F(Respawn, APoseUsedTwiceGivesWayToTheRoadBeforeAndAnOpponentsRequestIsNotAnswered) {
    Start({0, 0.2f, 5});
    InputManager::Instance()->SetHandThrottleInput(true);
    Steps(50 * 7);
    BikeResetControlManager* records = BikeResetControlManager::I();
    ASSERT_FALSE(records->posionHistory.empty());
    const Vector3 recorded = records->posionHistory.back().carPos;
    InputManager::Instance()->SetHandThrottleInput(false);  // each placement then stays put
    // Both requests find the same record, as the vehicle stands still in between and adds no newer
    // one.
    for (int i = 0; i < 2; ++i) {
        EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New{});
        Steps(50 * 2);
        EXPECT_LT(Vector3::Distance(bike->transform()->position(), recorded), 1.5f) << i;
    }
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New{});
    Steps(50 * 2);
    // The route's only stretch is the current one: the start of the level.
    EXPECT_LT(bike->transform()->position().z, 10) << "the third time the fallback";

    // The opponent stands at x = 8, outside the 6 m half-width of the road.
    engine::GameObject* other = Vehicle("car_2000004", {8, 0.2f, 50});
    auto driver = RaceScene::Opponent(*other, 2000004, *level);
    const Vector3 before = bike->transform()->position();
    // This request carries the opponent's CarForSelect, where the player's requests above carry a
    // RespawnInfo_New.
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, other->GetComponent<CarForSelect>());
    EXPECT_TRUE(BikeControlManager::I()->isCamFollowCar) << "no crash shown";
    Steps(50 * 2);
    EXPECT_LT(Vector3::Distance(bike->transform()->position(), before), 0.5f) << "left where it was";
}

TEST_F(Respawn, ATrapHitRespawnsAfterItsWait) {
    auto* trap = engine::GameObject::Create("trap");
    trap->layer = engine::LayerMask::NameToLayer("Trap");
    trap->transform()->SetPosition({0, 1, 60});
    // Twelve metres wide, the trap spans the road from -6 to 6, so the vehicle cannot pass beside
    // it.
    trap->AddComponent<engine::BoxCollider>()->size = {12, 2, 1};
    Start({0, 0.2f, 5});
    // With the shield open the hit would be handled as a shield hit, so it is closed to let the
    // trap take effect.
    car()->SetShieldOpen(false);
    InputManager::Instance()->SetHandThrottleInput(true);
    int hits = 0;
    EventCenter::AddListener(EventCode::Game_PlayerHit, {this, [&hits](const std::any&, const KTEventArgs&) { ++hits; }});
    int steps = 0;
    for (; hits == 0 && steps < 50 * 5; ++steps) Steps(1);
    ASSERT_EQ(hits, 1) << "drove into the trap";
    EXPECT_FALSE(car()->isCarColliderEnable);
    EXPECT_TRUE(BikeControlManager::I()->isResetPos);
    // Nine steps are 180 ms after the hit and two more make 220 ms, so the request has to fall
    // between them.
    Steps(9);
    EXPECT_EQ(requests, 0) << "not before 200 ms";
    Steps(2);
    EXPECT_EQ(requests, 1);
    // 75 steps, or 1.5 s, outlast the 1.2 s from the request to the return of the collision role.
    Steps(50 * 3 / 2);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(BikeControlManager::I()->isResetPos);
    EXPECT_TRUE(car()->isCarColliderEnable);
    EXPECT_LT(bike->transform()->position().z, 50) << "put back before the trap";
}

TEST_F(Respawn, AShieldHitShakesTheCameraAndSpendsAShieldUnlessNosRuns) {
    Start({0, 0.2f, 5});
    ItemManager* items = ItemManager::Instance();
    items->Shield = 1;
    // One charge is given so that RequestNOS can succeed; the first hit below then arrives while
    // the boost runs.
    car()->nosCount = 1;
    car()->SetShieldOpen(true);
    ASSERT_TRUE(car()->RequestNOS());
    // The cast gives the null argument the trap's pointer type, which a bare nullptr does not
    // have.
    EventCenter::SendEvent(this, EventCode::Game_ShieldHitTrap, static_cast<AbsTrapBase*>(nullptr));
    EXPECT_EQ(items->Shield, 1) << "NOS spares the shield";
    ASSERT_TRUE(BikeControlManager::I()->_impulseSource) << "the shake's source";
    EXPECT_EQ(BikeControlManager::I()->_impulseSource->gameObject()->name, "impulseSource");
    Steps(50 * 6);  // the boost ends
    EventCenter::SendEvent(this, EventCode::Game_ShieldHitTrap, static_cast<AbsTrapBase*>(nullptr));
    EXPECT_EQ(items->Shield, 0);
    EXPECT_FALSE(car()->Shield->activeSelf()) << "the last shield is gone";
    // A further hit with the count already at 0 must leave it there and not take it to -1.
    EventCenter::SendEvent(this, EventCode::Game_ShieldHitTrap, static_cast<AbsTrapBase*>(nullptr));
    EXPECT_EQ(items->Shield, 0) << "none spent that is not owned";
}

}  // namespace
