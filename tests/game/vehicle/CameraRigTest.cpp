/*
 * Checks how the race camera follows a vehicle: its resting view, the boost and bend shifts, the
 * fades between views, and its place behind the bike through jumps, crashes and respawns. SetUp
 * builds the cameras and lets the manager read them; a test then lays a synthetic route or loads
 * the first level, starts a player and sends game events. At a change of stretch the manager
 * leaves a frozen copy of the view under the mixing camera and moves the weight from it to the
 * race camera. Steps runs fixed steps of 0.02 s, 50 to the second, while Frames passes frame time.
 * The last tests cover the engine sound, a hidden vehicle and a rendered picture.
 */
#include "VehicleFixture.h"

#include "engine/assets/Texture2D.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraComposer.h"
#include "engine/math/Mathf.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/spline/MeshGenerator.h"
#include "game/frame/sound/MyKvcSoundEffectAudioSourceAutoFollowVolume.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/route/RespawnInfo_New.h"
#include "game/world/ai/MyCarAIManager.h"
#include "game/world/traps/MonoLurkerTrap.h"
#include "support/ScratchFolder.h"

namespace {

using engine::Vector3;

// The first scene's cameras: the main camera with its brain, the mixing camera with the race camera
// "cm_player", and the pre-start camera.
class CameraRig : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        eye->AddComponent<engine::CameraRenderSettings>()->clearFlags = engine::CameraClearFlags::Sky;
        eye->AddComponent<engine::CameraBrain>();
        engine::GameObject* mix = engine::GameObject::Create("mixingCamera");
        mix->AddComponent<engine::MixingCamera>();
        engine::GameObject* race = engine::GameObject::Create("cm_player", mix->transform());
        race->AddComponent<engine::VirtualCamera>()->lens.fieldOfView = 60;
        race->AddComponent<engine::CameraTransposer>()->followOffset = {0, 3.2f, -8.5f};
        race->AddComponent<engine::CameraComposer>();
        // Set to 1 so that the zero found after set-up can only come from the manager.
        race->AddComponent<engine::CameraNoise>()->amplitudeGain = 1;
        race->AddComponent<engine::ImpulseListener>();
        engine::GameObject* before = engine::GameObject::Create("cm_player_before_begin");
        before->AddComponent<engine::VirtualCamera>();
        before->AddComponent<engine::CameraTransposer>()->followOffset = {2.5f, 2.2f, -6.5f};
        before->AddComponent<engine::CameraComposer>();
        manager = BikeControlManager::I();
        // Comes after the cameras are complete, because the manager records the offset and field
        // of view it finds here as the resting values it later returns to.
        manager->SetCameraAttribute();
    }

    // A straight route of `count` stretches, 200 m each.
    void Stretches(int count) {
        Route({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}, {-6, 6});
        auto* route = level->GetComponent<MonoLevelStructForCar2>();
        // Starts at 1 because Route has already made the first stretch. Each new one begins where
        // the last ended: k = 1 covers z from 200 to 400, k = 2 from 400 to 600.
        for (int k = 1; k < count; ++k) {
            auto* go = engine::GameObject::Create("spline" + std::to_string(k), level->transform());
            auto* spline = go->AddComponent<engine::SplineComputer>();
            spline->splineType = engine::SplineType::CatmullRom;
            const float z = 200.0f * k;
            spline->SetPoints({engine::SplinePoint({0, 0, z}), engine::SplinePoint({0, 0, z + 100}),
                               engine::SplinePoint({0, 0, z + 200})});
            // A copy of the first node keeps its other settings, and only the spline differs.
            LevelProgressNode node = route->LevelProgressNodeList.front();
            node.spline = spline;
            route->LevelProgressNodeList.push_back(node);
        }
        // Equal shares that add up to 1, so three stretches get a third each.
        for (auto& node : route->LevelProgressNodeList) node.proportion = 1.0f / static_cast<float>(count);
    }
    // Points into the route's own list, so take it after Stretches has finished adding; a list
    // that grows may move its nodes.
    LevelProgressNode* Node(int k) { return &level->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList[k]; }

    std::vector<engine::GameObject*> Copies(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        engine::Transform* mix = manager->mixingCamera->transform();
        for (int i = 0; i < mix->childCount(); ++i) {
            engine::GameObject* child = mix->GetChild(i)->gameObject();
            // A destroyed object can still hang under its parent until the engine removes it, so
            // it is not counted.
            if (child->name == name && !child->IsDestroyed()) found.push_back(child);
        }
        return found;
    }
    float Weight(engine::GameObject* cam) const {
        return manager->mixingCamera->GetWeight(*cam->GetComponent<engine::VirtualCamera>());
    }
    float MainWeight() const { return manager->mixingCamera->GetWeight(*manager->virtualCamera); }

    // The main camera stands behind and above the vehicle and looks at it.
    static void ExpectBehind(BikeControl* bike, const std::string& when) {
        const engine::Transform* eye = engine::Camera::main()->transform();
        const engine::Transform* car = bike->transform();
        // Measured in the vehicle's own axes, so the limits hold on slopes and in the air,
        // whichever way it is heading.
        const Vector3 local = car->InverseTransformPoint(eye->position());
        EXPECT_LT(local.z, -3) << when << ": behind";
        EXPECT_GT(local.y, 0.5f) << when << ": above";
        EXPECT_LT(std::fabs(local.x), 4) << when << ": not off to one side";
        const Vector3 toCar = (car->position() - eye->position()).normalized();
        // A dot product above 0.9 keeps the vehicle within about 26 degrees of the centre of the
        // view.
        EXPECT_GT(Vector3::Dot(eye->forward(), toCar), 0.9f) << when << ": looking at it";
    }

    // The first level, its meshes built; its route.
    std::vector<LevelProgressNode>& LoadFirstLevel() {
        MyCarAIManager::Instance()->Init();
        engine::GameObject* source =
            engine::Addressables::LoadAssetAsync<engine::GameObject>("level_01_low").WaitForCompletion();
        EXPECT_TRUE(source);
        level = engine::Object::Instantiate(*source);
        // Built at once so that the road is there before a vehicle is put on it; the argument
        // takes in inactive generators too.
        for (auto* generator : level->GetComponentsInChildren<engine::MeshGenerator>(true)) generator->RebuildImmediate();
        // The list belongs to the loaded level, so the reference is good only while that level
        // exists.
        return level->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList;
    }

    // The first level, and the player's bike riding at the ramp speed toward its first jump, 40 m short of
    // the lip, the hand-over onto the stretch before it faded out.
    BikeControl* RideToFirstJump() {
        auto& route = LoadFirstLevel();
        // Kept in the fixture so that a test can find the stretches around the jump afterwards.
        firstJump = 0;
        while (firstJump < route.size() && !route[firstJump].IsJump()) ++firstJump;
        EXPECT_LT(firstJump, route.size());
        const engine::Transform* lip = route[firstJump].fly->transform();
        BikeControl* bike = StartPlayer("car_2000001", 2000001,
                                        lip->position() - lip->forward() * 40 - lip->up() * 0.3f, lip->rotation());
        // Reports the stretch before the jump as the current one, which needs the jump not to be
        // the first node.
        EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, &route[firstJump - 1]);
        // 1.2 s for the fade started by that event to end before the ride.
        Steps(60);
        // 150 km/h is about 41.7 m/s, so the 40 m to the lip take just under a second. The speed
        // is given after the wait, or the bike would have left before the fade was over.
        bike->myRigidbody()->SetVelocity(lip->forward() * (150 / 3.6f));
        InputManager::Instance()->SetHandThrottleInput(true);
        return bike;
    }

    BikeControlManager* manager = nullptr;
    // Index of the first jump in the level's route, set by RideToFirstJump.
    std::size_t firstJump = 0;
};

TEST_F(CameraRig, SetUpSilencesTheNoiseAndKeepsTheRestingView) {
    EXPECT_EQ(0, manager->cameraNoise->amplitudeGain);
    EXPECT_EQ(Vector3(0, 3.2f, -8.5f), manager->cameraOriOffset);
    EXPECT_EQ(60, manager->cameraOriFOV);
    EXPECT_EQ(15000, manager->virtualCamera->lens.farClipPlane);
    manager->SetCamShake(false);
    EXPECT_FALSE(manager->impulseListener->enabled());
    manager->SetCamShake(true);
    EXPECT_TRUE(manager->impulseListener->enabled());
}

TEST_F(CameraRig, NosPullsBackForAThirdOfTheBoostAtMostASecondThenReturns) {
    struct Case {
        float boost, out, back;
    } cases[] = {{0.6f, 0.2f, 1}, {5, 1, 4}};
    // Rounded to whole frames of 1/60 s: for 0.2 s the two parts are 9.6 and 2.4 frames, which
    // become 10 and 2 and still add up to 12.
    auto seconds = [](float s) { Frames(static_cast<int>(std::lround(s * 60)), 1 / 60.0); };
    for (const Case& c : cases) {
        EventCenter::SendEvent(this, EventCode::Effect_RequestNosCameraEffect, c.boost);
        seconds(c.out * 0.8f);
        EXPECT_GT(Vector3::Distance(manager->cameraNosEffectOffset, manager->cameraTransposer->followOffset), 0.01f)
            << c.boost << " s: still pulling back";
        seconds(c.out * 0.2f);
        EXPECT_LT(Vector3::Distance(manager->cameraNosEffectOffset, manager->cameraTransposer->followOffset), 1e-3f)
            << c.boost << " s: pulled back after " << c.out << " s";
        seconds(c.back * 0.8f);
        EXPECT_GT(Vector3::Distance(manager->cameraOriOffset, manager->cameraTransposer->followOffset), 0.01f)
            << c.boost << " s: not back before " << c.back << " s";
        // One frame more than the remaining fifth, so the return has ended when it is measured.
        seconds(c.back * 0.2f + 1 / 60.0f);
        EXPECT_LT(Vector3::Distance(manager->cameraOriOffset, manager->cameraTransposer->followOffset), 1e-3f)
            << c.boost << " s: back after " << c.back << " s";
    }
}

TEST_F(CameraRig, BendShiftFollowsTheRequestWithinItsLimitsAtSpeedOnly) {
    Stretches(1);
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    struct Case {
        float speed, request, x, fov;
    } cases[] = {{80, -5, -3, 75}, {80, 2, 2, 75}, {49, -5, 0, 60}};
    for (const Case& c : cases) {
        // Written directly; no step runs inside this loop, so the speed stays as given.
        bike->speed = c.speed;
        // The shift and the view ease toward their targets call by call, and 300 calls bring them
        // within the tolerance.
        for (int i = 0; i < 300; ++i) {
            manager->ApplyCameraOffsetX(c.request);
            manager->ApplyCameraFOV();
        }
        EXPECT_NEAR(c.x, manager->cameraTransposer->followOffset.x, 1e-3f) << c.speed << " km/h, " << c.request;
        EXPECT_NEAR(c.fov, manager->virtualCamera->lens.fieldOfView, 1e-3f) << c.speed << " km/h";
        const float before = manager->cameraTransposer->followOffset.x;
        manager->ResetCameraOffset();
        manager->ResetCameraFOV();
        // One reset keeps 93 percent of the shift, so -3 becomes -2.79.
        EXPECT_NEAR(before * 0.93f, manager->cameraTransposer->followOffset.x, 1e-4f) << "returns by 0.07 a step";
        for (int i = 0; i < 300; ++i) {
            manager->ResetCameraOffset();
            manager->ResetCameraFOV();
        }
        EXPECT_NEAR(0, manager->cameraTransposer->followOffset.x, 1e-3f);
        EXPECT_NEAR(60, manager->virtualCamera->lens.fieldOfView, 1e-3f);
    }
}

TEST_F(CameraRig, AHandOverFadesFromAFrozenCopyOfTheView) {
    struct Case {
        int node;
        float from;
    } cases[] = {{1, 0.2f}, {2, 0.1f}};  // the last stretch starts fainter
    for (const Case& c : cases) {
        Stretches(3);
        StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
        Frames(2);
        // Handed over where the stretch begins, as a rider reaching it is: inside the road box there.
        manager->bikeControl->transform()->SetPosition(Node(c.node)->spline->EvaluatePosition(0) + Vector3(0, 0.2f, 0));
        EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, Node(c.node));
        ASSERT_EQ(1u, Copies("cm_switch").size());
        engine::GameObject* copy = Copies("cm_switch").front();
        // Read before any frame has passed, so these are the starting weights set by the event
        // itself.
        EXPECT_FLOAT_EQ(c.from, Weight(copy)) << "node " << c.node;
        EXPECT_EQ(0, MainWeight());
        // Without a follow target the copy stays where the view was, while the race camera moves
        // on with the bike.
        EXPECT_EQ(nullptr, copy->GetComponent<engine::VirtualCamera>()->follow.get()) << "frozen";
        Frames(16);
        EXPECT_GT(MainWeight(), 0.2f) << "the race camera comes in";
        EXPECT_LT(Weight(copy), c.from) << "the copy fades";
        // 76 frames since the hand-over, about 1.3 s.
        Frames(60);
        EXPECT_TRUE(Copies("cm_switch").empty()) << "the copy goes when it has faded";
        EXPECT_FLOAT_EQ(1, MainWeight());
        // Removed at once so that the next case starts with one route and one bike; the manager
        // and its cameras carry over between the cases.
        engine::Object::DestroyImmediate(level);
        engine::Object::DestroyImmediate(manager->bikeControl->gameObject());
    }
}

TEST_F(CameraRig, ASecondChangeWithinASecondEndsTheFirstCopy) {
    Stretches(3);
    StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, Node(1));
    // A third of a second, so the first fade is still running when the next change comes.
    Frames(20);
    ASSERT_EQ(1u, Copies("cm_switch").size());
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, Node(2));
    Frames(1);
    EXPECT_EQ(1u, Copies("cm_switch").size()) << "the first copy was completed and destroyed";
    // A landing keeps only its own copy and dips the aim for 0.3 s.
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, Node(0)->spline.get());
    Frames(1);
    // The event carried a spline here and not a node, which the manager takes as a landing: the
    // copy is named cm_ground, and the one from the hand-over is gone.
    EXPECT_TRUE(Copies("cm_switch").empty());
    ASSERT_EQ(1u, Copies("cm_ground").size());
    auto* aim = manager->virtualCamera->GetComponent<engine::CameraComposer>();
    // With the frame above these make 12 frames, or 0.2 s.
    Frames(11);
    EXPECT_NEAR(-1.5f, aim->trackedObjectOffset.y, 0.1f) << "the dip's low point at 0.2 s";
    // 22 frames, about 0.37 s, so the 0.3 s dip is over.
    Frames(10);
    EXPECT_NEAR(0, aim->trackedObjectOffset.y, 1e-4f);
    EXPECT_EQ(0, aim->softZoneWidth) << "zones closed after the first landing";
    Frames(40);
    EXPECT_TRUE(Copies("cm_ground").empty());
    EXPECT_FLOAT_EQ(1, MainWeight());
}

TEST_F(CameraRig, TheCameraStaysBehindTheVehicleThroughAJumpAndARespawn) {
    BikeControl* bike = RideToFirstJump();
    auto& route = level->GetComponent<MonoLevelStructForCar2>()->LevelProgressNodeList;
    const std::size_t node = firstJump;
    Steps(5);
    ExpectBehind(bike, "riding up to the jump");
    int flying = 0, frames = 0;
    bool flyBlend = false, groundBlend = false;
    // Runs for at most 8 s and ends once the bike has flown, stands on four wheels and a landing
    // copy has been seen. More than ten steps without a wheel on the ground, over 0.2 s in total,
    // tell a jump from a small hop.
    while (frames++ < 50 * 8 && !(flying > 10 && bike->GroundedNum() == 4 && groundBlend)) {
        Steps(1);
        flying += bike->GroundedNum() == 0;
        flyBlend = flyBlend || !Copies("cm_fly").empty();
        groundBlend = groundBlend || !Copies("cm_ground").empty();
        ExpectBehind(bike, "through the jump");
    }
    ASSERT_GT(flying, 10) << "flew";
    EXPECT_TRUE(flyBlend) << "the take-off faded from a frozen view";
    EXPECT_TRUE(groundBlend) << "so did the landing";
    // The manager keeps a pointer into the route's list, so comparing addresses shows which
    // stretch it is on.
    EXPECT_EQ(&route[node + 1], manager->currentNode) << "landed on the road after the jump";
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        ExpectBehind(bike, "after the landing");
    }

    // A respawn: after some riding the bike is thrown off the road; a second later it is put back on its
    // newest recorded pose, and the camera is behind it again at once. The stretch after the jump is the
    // level's last, about 4 s long at this speed: a pose recorded as the bike rode off its end would put it
    // back over the edge.
    Steps(50);
    // The respawn below needs a pose recorded on the road, so the bike must not have left it yet.
    ASSERT_EQ(4, bike->GroundedNum()) << "still riding the stretch after the jump";
    bike->transform()->SetPosition(bike->transform()->position() + Vector3(40, -30, 0));
    EventCenter::SendEvent(this, EventCode::Game_CarRequestRespawn, RespawnInfo_New{});
    EXPECT_FALSE(manager->impulseListener->enabled()) << "no shake while the crash shows";
    // The crash lasts a second; two more steps let the bike and the camera settle into place.
    Steps(50 + 2);
    // Sideways distance in the axes of the nearest road point. The bike was thrown 40 m aside and
    // 30 m down, so a small value means it was put back.
    ASSERT_LT(std::fabs(manager->nearestPoint->transform()->InverseTransformPoint(bike->transform()->position()).x), 8)
        << "back on the road";
    for (int i = 0; i < 50 * 2; ++i) {
        Steps(1);
        ExpectBehind(bike, "after the respawn");
    }
    // Shaking was switched off for the crash and must be on again afterwards.
    EXPECT_TRUE(manager->impulseListener->enabled());
}

// Held down from the first level's start without steering, the bike rides into its spikes, is put back and
// rides on while it blinks: the camera keeps behind and above it along the road and looks at it, the blink's
// dark moments included. Only in the crash's second does the view stay where the hit was.
TEST_F(CameraRig, TheCameraStaysBehindTheBikeThroughATrapHitAndItsRespawnOnTheFirstLevel) {
    auto& route = LoadFirstLevel();
    const engine::SplineSample start = route.front().spline->Evaluate(0.13);
    BikeControl* bike = StartPlayer("car_2000001", 2000001, start.position + start.up * 0.2f, start.rotation());
    auto* car = bike->gameObject()->GetComponent<CarForSelect>();
    car->SetShieldOpen(false);
    // The spikes stand up, whenever the bike comes.
    for (MonoLurkerTrap* spikes : level->GetComponentsInChildren<MonoLurkerTrap>()) {
        // Stopped before the spikes are placed, so that the animation does not move them away
        // again.
        spikes->KillAnim();
        engine::Transform* stabs = spikes->transform()->Find("stabs");
        ASSERT_TRUE(stabs);
        stabs->SetLocalPosition({0, 0.444f, 0});
        for (const auto& collider : spikes->colliderList) collider->SetEnabled(true);
    }
    InputManager::Instance()->SetHandThrottleInput(true);
    int hits = 0;
    EventCenter::AddListener(EventCode::Game_PlayerHit, {this, [&hits](const std::any&, const KTEventArgs&) { ++hits; }});
    auto rendered = [car] {
        // Only mesh renderers count, so another kind of renderer left on does not hide a dark
        // moment of the blink.
        for (engine::Renderer* r : car->gameObject()->GetComponentsInChildren<engine::Renderer>())
            if (dynamic_cast<engine::MeshRenderer*>(r) && r->enabled()) return true;
        return false;
    };
    // -1 until the first crash, 0 while the camera is not following, then the number of steps
    // since it began to follow again.
    int afterRespawn = -1, blinkedOff = 0;
    // Ends after 3 s of riding behind a respawn, or after 20 s in total. Another crash sets the
    // count back to 0, so the three seconds must be unbroken.
    for (int i = 0; i < 50 * 20 && afterRespawn < 50 * 3; ++i) {
        Steps(1);
        if (!manager->isCamFollowCar) {
            afterRespawn = 0;
            continue;
        }
        // The counter moves only after a crash, since the first test fails while it is -1. The
        // first two steps after the camera follows again are left out of the checks.
        if (afterRespawn >= 0 && ++afterRespawn <= 2) continue;  // placed at the end of the next step
        blinkedOff += afterRespawn > 0 && !rendered();
        // Along the road at the bike: the bike itself may be thrown about by the spikes.
        const engine::Transform* eye = engine::Camera::main()->transform();
        const Vector3 at = bike->transform()->position();
        // Turned into the road's axes, with the offset taken from the bike: negative z is behind
        // it along the road, whichever way the bike itself points.
        const Vector3 local = engine::Quaternion::Inverse(manager->nearestPoint->transform()->rotation()) *
                              (eye->position() - at);
        const std::string when = (afterRespawn < 0 ? "before the respawn, " : "after the respawn, ") +
                                 std::to_string(i) + " steps in, " + std::to_string(hits) + " hits";
        // Asserts, not expectations: the first bad step ends the test and does not repeat its
        // message for hundreds of steps.
        ASSERT_LT(local.z, -3) << when << ": behind";
        ASSERT_GT(local.y, 2) << when << ": above, not at road height";
        ASSERT_GT(Vector3::Dot(eye->forward(), (at - eye->position()).normalized()), 0.9f) << when << ": looking at it";
    }
    EXPECT_EQ(1, hits) << "rode into the spikes once";
    ASSERT_EQ(50 * 3, afterRespawn) << "put back and riding on";
    EXPECT_GT(blinkedOff, 0) << "the blink hides the bike at times; the camera is behind it all the same";
}

TEST_F(CameraRig, EngineSoundsRideWithTheBikeAndRiseWithItsSpeedHeardFromJustAheadOfTheCamera) {
    Stretches(1);
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    // Checked first because both sources are read through their pointers below.
    ASSERT_TRUE(bike->engineSoundHigh && bike->engineSoundHighOff);
    InputManager::Instance()->SetHandThrottleInput(true);
    float lastPitch = 0;
    for (int second = 1; second <= 6; ++second) {
        Steps(50);
        const float s = bike->speed, M = bike->maxSpeed;
        // The pitch rises from 0.75 to 1.75 and is full at 70 percent of the top speed. With a top
        // speed of 200 km/h, 70 km/h gives 1.25, and 140 km/h or more gives 1.75.
        const float pitch = engine::Mathf::Lerp(0.75f, 1.75f, engine::Mathf::Clamp01(s / (0.7f * M)));
        EXPECT_FLOAT_EQ(pitch, bike->engineSoundHigh->pitch()) << s << " km/h";
        EXPECT_FLOAT_EQ(pitch, bike->engineSoundHighOff->pitch());
        // Equal is allowed, since the pitch stops rising once it has reached its top.
        EXPECT_GE(bike->engineSoundHigh->pitch(), lastPitch) << "rises while the bike speeds up";
        lastPitch = bike->engineSoundHigh->pitch();
        EXPECT_TRUE(bike->engineSoundHigh->isPlaying());
        const Vector3 source = bike->engineSoundHigh->audioSource->transform()->position();
        EXPECT_LT(Vector3::Distance(source, bike->transform()->position()), 0.5f) << "the source rides along";
        const engine::Transform* eye = manager->virtualCamera->transform();
        const Vector3 listener = SoundManager::Instance()->transform()->position();
        // Placed in the frame's update from where the camera stood after the frame before.
        const float travel = s / 3.6f * 0.02f;
        EXPECT_LT(Vector3::Distance(eye->position() + eye->forward() * 6, listener), travel + 0.1f);
    }
    // Above 1.5 the bike has passed 0.75 of the pitch range, a little over half of its top speed.
    EXPECT_GT(lastPitch, 1.5f) << "near the top of its range at speed";
}

// The result screens hide the race's objects while the dispatcher still calls the vehicles: a hidden vehicle is
// not driven, so its engine sound never asks a source that cannot play.
TEST_F(CameraRig, AHiddenVehicleIsNotDrivenAndItsEngineStaysQuiet) {
    Stretches(1);
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    InputManager::Instance()->SetHandThrottleInput(true);
    Steps(50);
    // Cleared just before hiding, so a warning found later belongs to the hidden second.
    engine::Log::Clear();
    bike->gameObject()->SetActive(false);
    Steps(50);
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "cannot play the disabled audio source"));
    bike->gameObject()->SetActive(true);
    Steps(5);
    EXPECT_TRUE(bike->engineSoundHigh->isPlaying()) << "heard again once back";
}

// The race seen mid-jump: the bike with its rider in the air, the road below and the level's sky.
TEST_F(CameraRig, AFrameMidJumpShowsTheBikeItsRiderTheRoadAndTheSky) {
    std::string error;
    auto context = engine::OffscreenContext::Create(error);
    // A machine that cannot make an offscreen context skips the test, as there is nothing to draw
    // with.
    if (!context) GTEST_SKIP() << "no EGL device can be made: " << error;
    constexpr int width = 360, height = 640;
    engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(true));
    engine::Graphics::SetSurfaceSize(width, height);
    engine::DeviceInfo::SetScreenSize(width, height);
    engine::GameObject* sun = engine::GameObject::Create("sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({50, -30, 0});
    BikeControl* bike = RideToFirstJump();
    int airborne = 0;
    for (int i = 0; i < 50 * 6 && airborne < 25; ++i) {
        Steps(1);
        // Counts steps in a row: a single wheel touching sets it back to 0, so 25 means an
        // unbroken half second in the air.
        airborne = bike->GroundedNum() == 0 ? airborne + 1 : 0;
    }
    ASSERT_EQ(25, airborne) << "half a second into the flight";
    engine::Graphics::RenderFrame();
    const auto file = ScratchFolder("camera-rig") / "race_mid_jump.png";
    ASSERT_TRUE(engine::Graphics::CaptureScreenshot(file));
    auto picture = engine::Texture2D::FromPng(file);
    ASSERT_TRUE(picture);
    // Kinds of pixel: the bike's yellow paint, the sky's light blue, the road's grey-blue; the rider is the
    // dark suit above the paint (the tyres are below it).
    auto isPaint = [](engine::Color c) { return c.r > 0.5f && c.g > 0.4f && c.b < 0.3f; };
    // The edges start the wrong way round, left at the full width and right at 0, so the first
    // paint pixel found sets them.
    int paint = 0, sky = 0, road = 0, top = 0, left = width, right = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color c = picture->GetPixel(x, y);
            const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            if (isPaint(c)) {
                // The pixel already counts as paint here; the test below only keeps it from
                // widening the box. At a width of 360 the box takes columns 144 to 216.
                ++paint;
                // The camera keeps the bike in the middle; yellow elsewhere is the track's.
                if (std::abs(x - width / 2) > width / 10) continue;
                top = std::max(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            } else if (c.b > c.r + 0.1f && hi > 0.6f) {
                // The kinds exclude one another: paint is tried first, then bright blue for the
                // sky, then dull mid-tones for the road. A pixel that fits none is not counted.
                ++sky;
            } else if (c.b >= c.r && hi - lo < 0.25f && hi > 0.18f && hi < 0.6f) {
                ++road;
            }
        }
    }
    int suit = 0;
    // The texture's rows run from the bottom of the picture up.
    for (int y = top + 1; y < std::min(height, top + 60); ++y) {
        for (int x = std::max(0, left - 10); x <= std::min(width - 1, right + 10); ++x) {
            const engine::Color c = picture->GetPixel(x, y);
            suit += std::max({c.r, c.g, c.b}) < 0.3f;  // the road is lighter, (0.22, 0.3, 0.45) lit
        }
    }
    // 230400 pixels, so the bike needs more than 460 of them and the sky and the road more than
    // 11520 each.
    const int all = width * height;
    EXPECT_GT(paint, all / 500) << "the bike, see " << file;
    EXPECT_GT(suit, 150) << "its rider above the tank";
    EXPECT_GT(sky, all / 20) << "the sky";
    EXPECT_GT(road, all / 20) << "the road";
    // Given up while the context still exists: the context is a local and ends with the test, and
    // the backend must not outlive it.
    engine::Graphics::SetBackend(nullptr);
}

}  // namespace
