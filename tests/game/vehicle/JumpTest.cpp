#include <fstream>

#include <nlohmann/json.hpp>

#include "VehicleFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/spline/MeshGenerator.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"
#include "game/vehicle/jump/RigidbodyExtension.h"
#include "game/vehicle/respawn/BikeResetControlManager.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

using engine::Vector3;
using Points = std::vector<RigidbodyExtension::MovementInfo>;

Points Forecast(Vector3 from, Vector3 velocity, int steps, float drag, engine::GameObject*& hit, int& layer) {
    return RigidbodyExtension::GetMoveForecastPoints(from, velocity, steps, 2, 4000, drag, Vector3::zero(),
                                                     Vector3::zero(), engine::Physics::AllLayers, layer, hit, 0);
}

using FlightForecast = VehicleTest;

TEST_F(FlightForecast, StopsAtTheFirstHitAndIntegratesGravityAndDragInDoubleSteps) {
    engine::GameObject* hit = engine::GameObject::Create("stale");
    int layer = -7;
    EXPECT_TRUE(Forecast({0, 100, 0}, {0, 0, 40}, 0, 0, hit, layer).empty());
    EXPECT_EQ(hit, nullptr) << "reset at the start";

    const Points free = Forecast({0, 100, 0}, {0, 0, 40}, 300, 0, hit, layer);
    ASSERT_EQ(free.size(), 300u) << "nothing met in 300 passes";
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(layer, -7) << "written only on a hit";
    // The first point is two steps of 0.04 s on (the first step is not listed): z = 40 × 0.08.
    EXPECT_NEAR(free[0].pos.z, 3.2f, 1e-4f);
    EXPECT_NEAR(free[0].speed.y, -9.81f * 0.08f, 1e-4f);

    // A floor between the second and third point: the ray of the third pass meets it.
    const float floorTop = (free[1].pos.y + free[2].pos.y) / 2;
    engine::GameObject* floor = engine::GameObject::Create("floor");
    floor->layer = engine::LayerMask::NameToLayer("road");
    floor->transform()->SetPosition({0, floorTop - 1, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {50, 2, 50};
    const Points stopped = Forecast({0, 100, 0}, {0, 0, 40}, 300, 0, hit, layer);
    ASSERT_EQ(stopped.size(), 3u);
    EXPECT_NEAR(stopped[2].pos.y, floorTop, 0.01f) << "ends on the hit point (the box's collision margin)";
    EXPECT_FLOAT_EQ(stopped[2].speed.y, free[2].speed.y) << "with the velocity of the state after it";
    EXPECT_EQ(hit, floor);
    EXPECT_EQ(layer, floor->layer);

    // A drag of 25 × 0.04 leaves nothing of the speed: every point falls by g T² / 2 only.
    const Points stalled = Forecast({0, 200, 0}, {0, 0, 40}, 4, 25, hit, layer);
    EXPECT_EQ(stalled[0].speed, Vector3::zero());
    EXPECT_NEAR(stalled[1].pos.y - stalled[0].pos.y, -9.81f * 0.04f * 0.04f / 2, 1e-4f);
    EXPECT_FLOAT_EQ(stalled[1].pos.z, stalled[0].pos.z);

    engine::GameObject* bodyObject = engine::GameObject::Create("body", nullptr);
    bodyObject->transform()->SetPosition({0, 150, 0});
    auto* body = bodyObject->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    const Points held = RigidbodyExtension::CalculateMovement(*body, 5, 2, Vector3::zero(), Vector3::zero(),
                                                              engine::Physics::AllLayers, layer, hit, 0);
    for (const auto& point : held) EXPECT_EQ(point.pos, Vector3(0, 150, 0)) << "a kinematic body stays put";
}

// The committed levels: every jump laid out from its recipe, flown by the player's vehicle.
class Jumps : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        MyCarAIManager::Instance()->Init();
        EventCenter::AddListener(EventCode::Game_CarRequestRespawn,
                                 {this, [this](const std::any&, const KTEventArgs&) { ++respawnRequests; }});
        EventCenter::AddListener(EventCode::Game_PlayerBeginJump,
                                 {this, [this](const std::any&, const KTEventArgs&) { ++launches; }});
    }

    engine::GameObject* LoadLevel(const std::string& name) {
        auto handle = engine::Addressables::LoadAssetAsync<engine::GameObject>(name + "_low");
        engine::GameObject* source = handle.WaitForCompletion();
        EXPECT_TRUE(source) << name;
        level = engine::Object::Instantiate(*source);
        for (auto* generator : level->GetComponentsInChildren<engine::MeshGenerator>(true)) generator->RebuildImmediate();
        return level;
    }

    // The player's vehicle just before the jump's lip, along its launch, at `kmh`, on the stretch before it.
    BikeControl* LaunchAt(MonoFlyForCar2& jump, std::size_t node, float kmh) {
        const engine::Transform* t = jump.transform();
        BikeControl* bike = StartPlayer("car_2000001", 2000001, t->position() - t->forward() * 12 - t->up() * 0.3f,
                                        t->rotation());
        auto& route = level->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList;
        EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, &route[node - 1]);
        bike->myRigidbody()->SetVelocity(t->forward() * (kmh / 3.6f));
        InputManager::Instance()->SetHandThrottleInput(true);
        return bike;
    }

    // Each jump stretch of a level's route with its recipe's design speed, in route order.
    static std::vector<std::pair<std::size_t, float>> JumpsOf(const std::string& name, const MonoLevelStructForCar2& route) {
        std::ifstream in(std::filesystem::path(SR_CONTENT_DIR) / "Levels" / (name + ".json"));
        const nlohmann::json recipe = nlohmann::json::parse(in);
        std::vector<float> speeds;
        for (const auto& stretch : recipe["route"])
            if (stretch.contains("jump")) speeds.push_back(stretch["jump"]);
        std::vector<std::pair<std::size_t, float>> jumps;
        for (std::size_t i = 0; i < route.LevelProgressNodeList.size(); ++i)
            if (route.LevelProgressNodeList[i].IsJump()) jumps.emplace_back(i, speeds.at(jumps.size()));
        return jumps;
    }

    static std::vector<std::string> Levels() {
        std::vector<std::string> names;
        for (const auto& recipe : std::filesystem::directory_iterator(std::filesystem::path(SR_CONTENT_DIR) / "Levels"))
            names.push_back(recipe.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void TearDown() override {
        if (level) engine::Object::Destroy(level);
        VehicleTest::TearDown();
    }

    enum class Pace { Ramp, FlatOut, FarTooSlow };
    static constexpr float TopSpeed = 215;  // km/h, of the vehicle these tests drive

    int respawnRequests = 0;
    int launches = 0;
};

TEST_F(Jumps, EveryJumpOfEveryLevelIsLandedAtItsRampSpeedAndMissedFarTooSlow) {
    int jumpsFlown = 0;
    for (const std::string& name : Levels()) {
        for (const Pace pace : {Pace::Ramp, Pace::FlatOut, Pace::FarTooSlow}) {
            static const char* const paces[] = {" at the ramp speed", " flat out", " far too slow"};
            SCOPED_TRACE(name + paces[static_cast<int>(pace)]);
            const bool slow = pace == Pace::FarTooSlow;
            LoadLevel(name);
            auto* route = level->GetComponent<MonoLevelStructForCar2>();
            const auto jumps = JumpsOf(name, *route);
            if (name.rfind("level_", 0) == 0) {
                EXPECT_FALSE(jumps.empty()) << "every normal level has a jump";
            }
            for (const auto& [node, speed] : jumps) {
                MonoFlyForCar2& jump = *route->LevelProgressNodeList[node].fly;
                // Flat out is how a held finger meets every jump: at the vehicle's top speed.
                const float kmh = slow ? speed * 0.35f : pace == Pace::FlatOut ? TopSpeed : speed;
                BikeControl* bike = LaunchAt(jump, node, kmh);
                const LevelProgressNode* landing = &route->LevelProgressNodeList[node + 1];
                launches = respawnRequests = 0;
                int steps = 0, entered = -1;
                for (; steps < 50 * 6 && respawnRequests == 0; ++steps) {
                    Steps(1);
                    if (entered < 0 && !bike->GetComponent<CarForSelect>()->isCarColliderEnable) entered = steps;
                    if (!slow && BikeControlManager::I()->currentNode == landing && bike->GroundedNum() == 4) break;
                }
                auto* tracker = bike->GetComponent<MonoPlayerCarLevelProgress>();
                if (slow) {
                    EXPECT_EQ(launches, 0) << "no flight laid out";
                    EXPECT_EQ(respawnRequests, 1) << "the missed jump asks for a respawn";
                    EXPECT_NEAR(steps - entered, 50, 2) << "one second after the entry";
                    EXPECT_FALSE(bike->GetComponent<CarForSelect>()->isCarColliderEnable);
                    // Put back on the road behind, far enough from the jump.
                    Steps(50 * 3 / 2);
                    EXPECT_TRUE(bike->GetComponent<CarForSelect>()->isCarColliderEnable);
                    EXPECT_LT(BikeControlManager::I()->currentNode, &route->LevelProgressNodeList[node]);
                    const Vector3 at = BikeControlManager::I()->nearestPoint->transform()->InverseTransformPoint(
                        bike->transform()->position());
                    EXPECT_LT(std::fabs(at.x), 7.0f) << "on the road";
                    EXPECT_LT(std::fabs(at.y), 2.0f);
                    EXPECT_GT(Vector3::Distance(bike->transform()->position(), jump.transform()->position()),
                              BikeResetControlManager::I()->leapDistanceThreshold);
                } else {
                    EXPECT_EQ(launches, 1);
                    EXPECT_EQ(respawnRequests, 0);
                    EXPECT_EQ(BikeControlManager::I()->currentNode, landing) << "handed to the road after the jump";
                    EXPECT_EQ(tracker->progressState, ProgressState::Spline);
                    EXPECT_FALSE(jump.isPlayerFlying);
                    const Vector3 at = BikeControlManager::I()->nearestPoint->transform()->InverseTransformPoint(
                        bike->transform()->position());
                    EXPECT_LT(std::fabs(at.x), landing->roadWidth.y) << "on the landing road";
                    EXPECT_LT(std::fabs(at.y), 2.0f);
                    // The landing keeps the vehicle going: no bounce off the road's seams that stops it.
                    Steps(50);
                    EXPECT_GT(bike->speed, std::min(kmh, speed) * 0.7f) << "a second after the landing";
                    EXPECT_EQ(respawnRequests, 0);
                    ++jumpsFlown;
                }
                EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
                engine::Object::Destroy(bike->gameObject());
                Steps(60);  // what the respawn had still to do finds the vehicle gone
            }
            engine::Object::Destroy(level);
            level = nullptr;
            Frames(1);
        }
    }
    EXPECT_GE(jumpsFlown, 8);
}

TEST_F(Jumps, AForecastStoppedAtOnceIsMissedWithoutAThrow) {
    LoadLevel("level_01");
    auto* route = level->GetComponent<MonoLevelStructForCar2>();
    const auto [node, speed] = JumpsOf("level_01", *route).front();
    MonoFlyForCar2& jump = *route->LevelProgressNodeList[node].fly;
    // A wall of road just past the lip: the forecast's first pass meets it.
    engine::GameObject* wall = engine::GameObject::Create("wall", level->transform());
    wall->layer = engine::LayerMask::NameToLayer("road");
    wall->transform()->SetPositionAndRotation(jump.transform()->position() + jump.transform()->forward() * 5,
                                              jump.transform()->rotation());
    wall->AddComponent<engine::BoxCollider>()->size = {40, 40, 1};
    BikeControl* bike = LaunchAt(jump, node, speed);
    EXPECT_NO_THROW(Steps(50 * 2));
    EXPECT_EQ(launches, 0);
    EXPECT_EQ(respawnRequests, 1) << "missed: nothing to land on under the wall's face";
    EXPECT_FALSE(bike->GetComponent<CarForSelect>()->isCarColliderEnable);
}

// The player put back at rest before a jump, by a respawn: where the run-up is too short, it misses again.
class JumpRespawn : public Jumps {
protected:
    struct Level {
        std::string name;
        MonoLevelStructForCar2* route = nullptr;
        std::size_t node = 0;  // the jump's
        MonoFlyForCar2* jump = nullptr;
        LevelProgressNode& runUp() const { return route->LevelProgressNodeList[node - 1]; }
        LevelProgressNode& landing() const { return route->LevelProgressNodeList[node + 1]; }
    };
    // The level with its first jump, or false for one without a jump.
    bool LoadJump(const std::string& name, Level& l) {
        LoadLevel(name);
        l = {name, level->GetComponent<MonoLevelStructForCar2>()};
        const auto jumps = JumpsOf(name, *l.route);
        if (jumps.empty()) {
            engine::Object::Destroy(level);
            level = nullptr;
            Frames(1);
            return false;
        }
        l.node = jumps.front().first;
        l.jump = l.route->LevelProgressNodeList[l.node].fly.get();
        return true;
    }
    // A pose on the run-up `before` metres along the road from the jump's lip.
    static RespawnInfo_New RunUpPose(const Level& l, float before) {
        const LevelProgressNode& road = l.runUp();
        const engine::SplineSample at = road.spline->Evaluate(road.spline->Travel(1, before, engine::SplineDirection::Backward));
        RespawnInfo_New record;
        record.carPos = at.position;
        record.carRot = at.rotation();
        record.colliderPos = at.position;
        record.pathSpline = road.spline;
        record.node = &road;
        record.nodeIndex = static_cast<int>(l.node) - 1;
        return record;
    }
    // Steps until the vehicle, with the finger held, lands the jump (true) or asks for a respawn.
    bool NextLaunchLands(const Level& l, BikeControl& bike) {
        InputManager::Instance()->SetHandThrottleInput(true);
        launches = respawnRequests = 0;
        for (int steps = 0; steps < 50 * 20 && respawnRequests == 0; ++steps) {
            Steps(1);
            if (launches == 1 && BikeControlManager::I()->currentNode == &l.landing() && bike.GroundedNum() == 4) return true;
        }
        return false;
    }
    void Release(BikeControl& bike) {
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
        engine::Object::Destroy(bike.gameObject());
        Steps(60);
        engine::Object::Destroy(level);
        level = nullptr;
        Frames(1);
    }
};

// Five poses along the run-up, as the recorder keeps them: the respawn after a jump missed too slow takes the
// newest far enough back, drops the nearer ones, and from there, at rest, the next launch lands.
TEST_F(JumpRespawn, AMissedJumpRespawnsFarEnoughBackToMakeItAndTheNextLaunchLands) {
    for (const std::string& name : Levels()) {
        Level l;
        if (!LoadJump(name, l)) continue;
        SCOPED_TRACE(name);
        BikeControl* bike = LaunchAt(*l.jump, l.node, 50);
        BikeResetControlManager* records = BikeResetControlManager::I();
        records->recordInterval = 1e9f;  // the poses are these
        for (const float before : {230.0f, 190.0f, 130.0f, 100.0f, 75.0f}) records->posionHistory.push_back(RunUpPose(l, before));
        records->recursionIndex = 4;
        const Vector3 taken = records->posionHistory[1].carPos;
        Steps(50 * 3);
        ASSERT_EQ(respawnRequests, 1) << "missed";
        EXPECT_LT(Vector3::Distance(bike->transform()->position(), taken), 1.5f) << "190 m back";
        EXPECT_EQ(records->posionHistory.size(), 2u) << "the poses too close to the jump are dropped";
        EXPECT_TRUE(NextLaunchLands(l, *bike));
        Release(*bike);
    }
}

// Fallen off after the jump, before any pose was taken past it: the fallback on the run-up lies far enough
// back to make the jump again, not the 100 m before a stretch's end it takes elsewhere.
TEST_F(JumpRespawn, TheFallbackBeforeAJumpsRampLiesFarEnoughBackToMakeIt) {
    for (const std::string& name : Levels()) {
        Level l;
        if (!LoadJump(name, l)) continue;
        SCOPED_TRACE(name);
        LevelProgressNode& landing = l.landing();
        const engine::SplineSample on = landing.spline->Evaluate(0.2);
        BikeControl* bike = StartPlayer("car_2000001", 2000001, on.position + on.up * 0.3f, on.rotation());
        EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, &landing);
        bike->myRigidbody()->drag = l.jump->carDrag;  // as its launch left it
        ASSERT_EQ(BikeControlManager::I()->currentNode, &landing);
        bike->transform()->SetPosition(on.position - Vector3(0, 60, 0));
        EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New{});
        Steps(50 * 3 / 2);
        EXPECT_EQ(BikeControlManager::I()->currentNode, &l.runUp());
        const float back = Vector3::Distance(Vector3::ProjectOnPlane(bike->transform()->position(), Vector3::up()),
                                             Vector3::ProjectOnPlane(l.jump->transform()->position(), Vector3::up()));
        EXPECT_NEAR(back, BikeResetControlManager::I()->leapDistanceThreshold, 5) << "a run-up from the lip";
        EXPECT_TRUE(NextLaunchLands(l, *bike));
        Release(*bike);
    }
}

}  // namespace
