/*
 * Exercises level objects that react to a vehicle, the clock or a game event: breakable props, a
 * train, animated areas, circling objects, distance-culled colliders, a fly-by and fireworks. Each
 * test builds its object inactive, fills in the fields, then activates it so that it starts up
 * with them, and steps physics or frames to see the result. Where only the player may set a
 * trigger off, an opponent's collider is handed in first and must change nothing, then the player
 * is driven through the gate, and a second entry must change nothing either.
 */
#include <cmath>
#include <memory>

#include "TrackDrive.h"
#include "engine/anim/animator/Animation.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/TimelineAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineComputer.h"
#include "game/race/GameManager.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/world/level/MonoDynamicColliderForLevel.h"
#include "game/world/movers/MonoSelfRotateAroundSplineBaseOnObjectController.h"
#include "game/world/movers/MonoSpecialArea.h"
#include "game/world/movers/ScenePlaneMove.h"
#include "game/world/movers/TrainFollower.h"
#include "game/world/props/BallBeenHit.h"
#include "game/world/props/MonoRigidBodyAfterHit.h"
#include "game/world/props/MonoRigidbodyAfterHitGroupSpecialForWindow.h"
#include "game/world/setpieces/FlyEffectController.h"
#include "game/world/setpieces/MonoFireWorkGroup.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The player's vehicle and an opponent's on the real templates, standing at the road's start until a test
// drives the player on through its objects' triggers; the opponent's colliders are handed to them directly.
class PropsAndMovers : public TrackDrive {
protected:
    // The base set-up runs first because both vehicles are made on top of it. The opponent is
    // flagged as AI before the car list is replaced with the two of them, player first. It stands
    // at z 5, well short of the gates, which begin at z 39 or further on.
    void SetUp() override {
        TrackDrive::SetUp();
        player = Player();
        opponent = Vehicle("car_2000005", {4, 0.2f, 5})->GetComponent<CarForSelect>();
        opponent->bikeControl()->isAICar = true;
        GameManager::Instance()->CurrentCarList = {player->GetComponent<CarForSelect>(), opponent};
    }
    // The path is looked up from the vehicle's own transform and the result is dereferenced
    // unchecked, so the vehicle template must keep this node and a collider on it.
    static engine::Collider& Body(const BikeControl& car) {
        return *car.transform()->Find("solid_group/car_collider")->gameObject()->GetComponent<engine::Collider>();
    }
    // Kept apart from Body because the window tells the two colliders apart: it ignores the body
    // and breaks on this one. The same precondition holds for the node's path.
    static engine::Collider& HitBox(const BikeControl& car) {
        return *car.transform()->Find("solid_group/hit_between_car")->gameObject()->GetComponent<engine::Collider>();
    }
    // Components added while the object is inactive do not start up until SetActive(true), which
    // gives a test time to fill their fields. Activating before the fields are set would start the
    // component on empty ones.
    static GameObject* Inactive(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    BikeControl* player = nullptr;
    CarForSelect* opponent = nullptr;
};

// The shards begin kinematic with their colliders off, so nothing moves them before the break.
// Breaking hides the pane, switches the shards' renderers and colliders on and gives each body a
// speed along z.
TEST_F(PropsAndMovers, AWindowShattersOnceIntoShardsFlungAlongTheVehicle) {
    GameObject* go = Inactive("window");
    Gate(*go, 39, 41);
    auto* window = go->AddComponent<MonoRigidbodyAfterHitGroupSpecialForWindow>();
    window->FakeWindow = GameObject::Create("pane", go->transform())->AddComponent<engine::MeshRenderer>();
    for (int i = 0; i < 4; ++i) {
        GameObject* shard = GameObject::Create("shard", go->transform());
        // i from 0 to 3 gives x of -3, -1, 1 and 3, all at z 40, the middle of the gate.
        shard->transform()->SetPosition({static_cast<float>(i) * 2 - 3, 3, 40});
        auto* body = shard->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->SetIsKinematic(true);
        auto* box = shard->AddComponent<engine::BoxCollider>();
        box->SetEnabled(false);
        window->objectList.push_back({body, box, shard->AddComponent<engine::MeshRenderer>()});
    }
    go->SetActive(true);
    EXPECT_FALSE(window->objectList[0].renderer->enabled()) << "hidden until it breaks";

    // Calling the handler directly while the vehicle is still at the start tests which collider
    // counts, not where the vehicle is.
    window->OnTriggerEnter(Body(*player));
    EXPECT_FALSE(window->IsBroken()) << "only the vehicle's hit box breaks it";
    DriveUntil([&] { return window->IsBroken(); });
    ASSERT_TRUE(window->IsBroken()) << "driven into";
    // The vehicle's front reaches the gate at 39 before its own position does, hence a bound 4 m
    // short of it.
    EXPECT_GT(player->transform()->position().z, 35);
    EXPECT_FALSE(window->FakeWindow->enabled());
    Steps(1);
    float speeds[4];
    for (int i = 0; i < 4; ++i) {
        const auto& shard = window->objectList[i];
        EXPECT_TRUE(shard.renderer->enabled());
        EXPECT_TRUE(shard.collider->enabled());
        const Vector3 v = shard.rigidbody->velocity();
        EXPECT_NEAR(v.x, 0, 1e-3f);
        EXPECT_GE(v.z, 0) << "along the vehicle's forward";
        speeds[i] = v.z;
    }
    // A single shard may draw a share of 0, which the z check above allows; only four equal speeds
    // fail here.
    EXPECT_FALSE(speeds[0] == speeds[1] && speeds[1] == speeds[2] && speeds[2] == speeds[3]) << "one random share each";
    window->OnTriggerEnter(HitBox(*player));  // a second vehicle changes nothing
    // Taken while the body still exists, so that the reference can turn false once the body is
    // destroyed.
    engine::Ref<engine::Rigidbody> shard(window->objectList[0].rigidbody);
    // 50 steps a second for 5 s, plus 5 steps of margin: 255 steps.
    for (int i = 0; i < 50 * 5 + 5; ++i) Steps(1);
    EXPECT_FALSE(shard) << "gone 5 s later";
}

// Putting the stack back takes two stages. The reset itself restores the position and makes the
// body kinematic, so the piece cannot fall while it has no joint; the next step adds the new joint
// and makes the body dynamic again.
TEST_F(PropsAndMovers, AStackPutBackIsJoinedAgainOneStepLater) {
    GameObject* root = Inactive("stack");
    auto* group = root->AddComponent<MonoRigidBodyAfterHitGroup>();
    GameObject* base = GameObject::Create("base", root->transform());
    auto* anchor = base->AddComponent<engine::Rigidbody>();
    anchor->SetIsKinematic(true);
    base->AddComponent<engine::BoxCollider>();
    GameObject* top = GameObject::Create("top", root->transform());
    top->transform()->SetPosition({0, 1.2f, 0});
    top->AddComponent<engine::BoxCollider>();
    auto* body = top->AddComponent<engine::Rigidbody>();
    auto* joint = top->AddComponent<engine::FixedJoint>();
    joint->connectedBody = anchor;
    auto* piece = top->AddComponent<MonoRigidBodyAfterHit>();
    piece->joint = joint;
    // The hit destroys the joint, so the piece keeps what is needed to rebuild it in its own
    // fields. Force and torque differ here so that swapping them would show.
    piece->breakForce = 5000;
    piece->breakTorque = 7000;
    piece->jointTarget = anchor;
    piece->selfRigidBody = body;
    piece->originalPosition = {0, 1.2f, 0};
    piece->originalRotation = engine::Quaternion::identity();
    group->objectList.push_back(piece);
    root->SetActive(true);

    group->OnHit();
    EXPECT_FALSE(top->GetComponent<engine::FixedJoint>()) << "broken";
    Steps(20);
    EXPECT_LT(top->transform()->position().y, 1.0f) << "falls free";
    group->ResetAllRigidBody();
    EXPECT_EQ(top->transform()->position(), Vector3(0, 1.2f, 0));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(top->GetComponent<engine::FixedJoint>());
    Steps(1);
    auto* again = top->GetComponent<engine::FixedJoint>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->breakForce, 5000);
    EXPECT_EQ(again->breakTorque, 7000);
    EXPECT_EQ(again->connectedBody.get(), anchor);
    EXPECT_FALSE(body->isKinematic());
}

// The ball returns to the place it had when it was activated, and the move leaves its velocity as
// it was.
TEST_F(PropsAndMovers, ABallKnockedIntoTheWaterComesBackStillMoving) {
    GameObject* go = Inactive("ball");
    go->transform()->SetPosition({10, 1, 20});
    auto* body = go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::BoxCollider>();
    auto* ball = go->AddComponent<BallBeenHit>();
    go->SetActive(true);
    // Moved only after activation, so the place of the splash, (10, -5, 30), differs from the
    // place to return to, (10, 1, 20).
    go->transform()->SetPosition({10, -5, 30});
    body->SetVelocity({0, -3, 2});
    GameObject* water = GameObject::Create("water");
    water->SetTag("LevelWater");
    ball->OnTriggerEnter(*water->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(go->transform()->position(), Vector3(10, 1, 20));
    EXPECT_EQ(body->velocity(), Vector3(0, -3, 2));
}

// The locomotive stays inactive until the player's crossing shows it and starts the follower along
// the spline.
TEST_F(PropsAndMovers, ATrainRunsItsSplineOnceThePlayerCrossesItsTrigger) {
    GameObject* rails = GameObject::Create("rails");
    auto* spline = rails->AddComponent<engine::SplineComputer>();
    spline->SetPoints({engine::SplinePoint({30, 0, 0}), engine::SplinePoint({30, 0, 200})});
    GameObject* go = Inactive("train");
    GameObject* loco = GameObject::Create("locomotive", go->transform());
    auto* follower = loco->AddComponent<engine::SplineFollower>();
    follower->spline = spline;
    // 4 s for a spline 200 long is 50 a second, which puts the locomotive at z 100 after 2 s.
    follower->followDuration = 4;
    loco->SetActive(false);
    auto* train = go->AddComponent<TrainFollower>();
    train->follower = follower;
    train->isFinishHide = true;
    GameObject* start = GameObject::Create("start");
    train->triggerBegin = Gate(*start, 40, 42);
    go->SetActive(true);
    // The test adds no such component itself; it has to be on the gate's object once the train is
    // active.
    auto* trigger = start->GetComponent<DynamicTrainTrigger>();
    ASSERT_TRUE(trigger);

    trigger->OnTriggerEnter(Body(*opponent->bikeControl()));
    EXPECT_FALSE(train->IsPlaying()) << "an opponent does not start it";
    DriveUntil([&] { return train->IsPlaying(); });
    ASSERT_TRUE(train->IsPlaying()) << "the player drove across it";
    // The throttle is released before the timed frames, which are there to measure the train and
    // not the drive.
    InputManager::Instance()->SetHandThrottleInput(false);
    EXPECT_TRUE(loco->activeSelf());
    Frames(60, 1.0 / 30);  // 2 s of 4
    EXPECT_NEAR(loco->transform()->position().z, 100, 5);
    trigger->OnTriggerEnter(Body(*player));  // crossing again does not restart it
    Frames(15, 1.0 / 30);
    // Another 0.5 s brings it to about z 125. A restart at the second crossing would leave it near
    // 25, and a halt near 100, so 110 rules out both.
    EXPECT_GT(loco->transform()->position().z, 110);
    // Stopped by hand with about 1.5 s of the run left; isFinishHide is what makes the stop hide
    // the locomotive.
    train->OnStop();
    EXPECT_FALSE(loco->activeSelf());
}

TEST_F(PropsAndMovers, SpecialAreasAndAnimatedScenesPlayOnceForThePlayerOnly) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "wave";
    clip->length = 1;
    auto timeline = std::make_shared<engine::TimelineAsset>();
    timeline->fixedDuration = 2;  // still playing when the test looks
    struct Case { bool clip, timeline; bool animation, director; };
    float z = 40;
    // The clip wins when both are set, the timeline plays on the director when it stands alone,
    // and with neither the entry is still counted but nothing plays.
    for (Case c : {Case{true, true, true, false}, Case{false, true, false, true}, Case{false, false, false, false}}) {
        GameObject* go = Inactive("area");
        Gate(*go, z, z + 2);
        auto* area = go->AddComponent<MonoSpecialArea>();
        area->targetParent = GameObject::Create("target", go->transform())->transform();
        area->director = go->AddComponent<engine::PlayableDirector>();
        // The director has a playable asset in all three cases, so having one is not enough to
        // make it play.
        area->director->playableAsset = timeline.get();
        if (c.clip) area->animationClip = clip.get();
        if (c.timeline) area->timelineAsset = timeline.get();
        go->SetActive(true);
        area->OnTriggerEnter(Body(*opponent->bikeControl()));
        EXPECT_EQ(area->EnterCount(), 0);
        DriveUntil([&] { return area->EnterCount() > 0; });
        // The player keeps driving from case to case, so each gate must lie ahead of the last: 40,
        // 80, 120, and 160 for the scene below.
        z += 40;
        EXPECT_EQ(area->EnterCount(), 1) << "the player drove under it";
        engine::Animation* animation = area->targetParent->gameObject()->GetComponent<engine::Animation>();
        EXPECT_EQ(animation != nullptr && animation->isPlaying(), c.animation);
        EXPECT_EQ(area->director->state() == engine::PlayState::Playing, c.director);
        area->OnTriggerEnter(Body(*player));
        EXPECT_EQ(area->EnterCount(), 1);
    }

    GameObject* scene = Inactive("scene");
    Gate(*scene, z, z + 2);
    auto* plane = scene->AddComponent<ScenePlaneMove>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The animator's integer needs a matching parameter in its controller before it can be set and
    // read back.
    controller->parameters.push_back({ScenePlaneMove::StateNum, engine::AnimatorControllerParameterType::Int});
    plane->animatior = scene->AddComponent<engine::Animator>();
    plane->animatior->runtimeAnimatorController = controller.get();
    plane->num = 2;
    scene->SetActive(true);
    plane->OnTriggerEnter(Body(*opponent->bikeControl()));
    EXPECT_EQ(plane->animatior->GetInteger(ScenePlaneMove::StateNum), 0);
    DriveUntil([&] { return plane->animatior->GetInteger(ScenePlaneMove::StateNum) != 0; });
    EXPECT_EQ(plane->animatior->GetInteger(ScenePlaneMove::StateNum), 2);
    // 5 is neither the initial 0 nor the object's num of 2, so a second trigger that wrote again
    // would be seen.
    plane->animatior->SetInteger(ScenePlaneMove::StateNum, 5);
    plane->OnTriggerEnter(Body(*player));
    EXPECT_EQ(plane->animatior->GetInteger(ScenePlaneMove::StateNum), 5) << "once until the level resets";
}

// Both objects start 10 from the centre and turn about the up axis at 90 degrees a second. They
// differ only in amplitude, 0 and 2, which separates the circling from the bob.
TEST_F(PropsAndMovers, CirclingObjectsBobWithAFourSecondPeriod) {
    GameObject* go = Inactive("circlers");
    auto* circling = go->AddComponent<MonoSelfRotateAroundSplineBaseOnObjectController>();
    for (float amplitude : {0.0f, 2.0f}) {
        GameObject* son = GameObject::Create("drone", go->transform());
        son->transform()->SetPosition({10, 5, 0});
        // The lists run in parallel: entry i of each belongs to object i, so every object must add
        // one entry to all of them.
        circling->SonTransformArray.emplace_back(son->transform());
        circling->centerV3List.push_back({0, 5, 0});
        circling->forwardV3List.push_back(Vector3::up());
        circling->angleSpeedList.push_back(90);
        circling->moveSpeedList.push_back(amplitude);
        circling->moveDirectionList.push_back(1);
    }
    go->SetActive(true);
    float highest = 5, lowest = 5;
    for (int i = 0; i < 200; ++i) {
        Frames(1, 0.02);
        EXPECT_NEAR(Vector3::Distance(circling->SonTransformArray[0]->position(), {0, 5, 0}), 10, 1e-3f);
        EXPECT_NEAR(circling->SonTransformArray[0]->position().y, 5, 1e-4f) << "amplitude 0 stays on its circle";
        const float y = circling->SonTransformArray[1]->position().y;
        // Frame index 49 ends the 50th frame of 0.02 s, which is 1 s: a quarter of the period, at
        // the top, 5 + 2. Index 149 is 3 s, at the bottom, 5 - 2.
        if (i == 49) {
            EXPECT_NEAR(y, 7, 0.1f) << "up by its amplitude after 1 s";
        } else if (i == 149) {
            EXPECT_NEAR(y, 3, 0.15f) << "down by it after 3 s";
        }
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    // 4 s: a quarter turn a second, a full round; the bob back near the middle.
    EXPECT_NEAR(circling->SonTransformArray[1]->position().x, 10, 0.05f);
    EXPECT_NEAR(circling->SonTransformArray[1]->position().y, 5, 0.2f);
    EXPECT_NEAR(highest, 7, 0.05f);
    EXPECT_NEAR(lowest, 3, 0.05f);
}

// Distance is measured to the nearest point of the recorded bounds, not their centre, and the
// limit is bracketed by boxes at 49 m and 51 m. The performance tier sets how many steps pass
// between refreshes.
TEST_F(PropsAndMovers, CollidersFarFromEveryVehicleAreOffAtTheNextRefresh) {
    struct Case { FpsLevel tier; int everySteps; };
    for (Case c : {Case{FpsLevel::Best, 3}, Case{FpsLevel::Low, 6}}) {
        PerformanceTool::currentFpsLevel = c.tier;
        GameObject* go = Inactive("culling");
        auto* culling = go->AddComponent<MonoDynamicColliderForLevel>();
        auto add = [&](float z, float size, bool overrideIt) {
            GameObject* o = GameObject::Create("collider");
            o->transform()->SetPosition({0, 0, z});
            auto* box = o->AddComponent<engine::BoxCollider>();
            // Triggers rather than solid boxes, since one of them encloses the vehicles and must
            // not push them.
            box->isTrigger = true;
            ColliderAndMeshRenderer record;
            record.collider = box;
            record.bounds = engine::Bounds({0, 0, z}, {2, 2, size});
            record.isOverrideDistance = overrideIt;
            // Set on every record, but it counts only with the flag: the box at 51 m goes off
            // although its record also says 200.
            record.overrideDistance = 200;
            culling->DistanceEnableColliderList.push_back(record);
            return box;
        };
        // The vehicles stand at z 5: their closest points.
        engine::BoxCollider* near = add(5 + 49 + 1, 2, false);    // box starts 49 m ahead
        engine::BoxCollider* far = add(5 + 51 + 1, 2, false);     // 51 m
        engine::BoxCollider* wide = add(5 + 150, 2, true);        // 149 m, but its own 200
        // Spans z -5 to 15, so the vehicles at z 5 are at distance 0.
        engine::BoxCollider* under = add(5, 20, false);           // the vehicles inside it
        go->SetActive(true);
        int firstRefresh = 0;
        for (int step = 1; step <= 12 && !firstRefresh; ++step) {
            Steps(1);
            if (!far->enabled()) firstRefresh = step;
        }
        // The far box goes off at step 4 on the Best tier and step 7 on Low. If it never did,
        // firstRefresh would stay 0 and this would compare -1.
        EXPECT_EQ(firstRefresh - 1, c.everySteps) << "counted from its first step after it starts";
        EXPECT_TRUE(near->enabled());
        EXPECT_TRUE(wide->enabled());
        EXPECT_TRUE(under->enabled());
        // Destroyed at once so that the first tier's culling does not run on into the second case.
        engine::Object::DestroyImmediate(go);
    }
}

// Until the trigger fires, the animators are held at speed 0 and the delayed group is hidden.
// Afterwards each piece follows its own delay from that moment.
TEST_F(PropsAndMovers, TheFlyBySetsOffOnceForThePlayerWithItsPiecesOnTheirDelays) {
    GameObject* go = Inactive("flyby");
    auto* fly = go->AddComponent<FlyEffectController>();
    fly->anim_plane = GameObject::Create("plane", go->transform())->AddComponent<engine::Animator>();
    fly->anim_left = GameObject::Create("left", go->transform())->AddComponent<engine::Animator>();
    fly->ps_plane = GameObject::Create("smoke", go->transform())->AddComponent<engine::ParticleSystem>();
    fly->ps_left = GameObject::Create("sparks", go->transform())->AddComponent<engine::ParticleSystem>();
    // With play on awake off, a playing system can only have been started by the fly-by.
    fly->ps_plane->main.playOnAwake = false;
    fly->ps_left->main.playOnAwake = false;
    GameObject* shown = GameObject::Create("crowd", go->transform());
    fly->delayShowGroup.push_back({shown, 0});
    fly->delayBuilding = 0;
    GameObject* start = GameObject::Create("start");
    fly->collider = Gate(*start, 40, 42);
    go->SetActive(true);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(fly->anim_plane->speed, 0);
    auto* trigger = start->GetComponent<FlyEffectTrigger>();
    ASSERT_TRUE(trigger);
    trigger->OnTriggerEnter(Body(*opponent->bikeControl()));
    EXPECT_FALSE(fly->IsPlay());
    DriveUntil([&] { return fly->IsPlay(); });
    ASSERT_TRUE(fly->IsPlay()) << "the player drove across it";
    InputManager::Instance()->SetHandThrottleInput(false);
    EXPECT_EQ(fly->anim_plane->speed, 1);
    EXPECT_EQ(fly->anim_left->speed, 1) << "the side pieces at once with no delay";
    EXPECT_TRUE(fly->ps_left->isPlaying());
    Frames(1, 0.02);
    EXPECT_TRUE(shown->activeSelf()) << "a delay of 0 shows it on the next frame";
    Frames(250, 0.02);  // 5 s
    EXPECT_FALSE(fly->ps_plane->isPlaying());
    // 251 frames of 0.02 s make 5.02 s, still before the smoke; 15 more reach 5.32 s, just past
    // its start.
    Frames(15, 0.02);
    EXPECT_TRUE(fly->ps_plane->isPlaying()) << "smoke at 5.25 s";
    // Set back to 0 by hand, so that a second set-off would show as a speed of 1.
    fly->anim_plane->speed = 0;
    trigger->OnTriggerEnter(Body(*player));
    EXPECT_EQ(fly->anim_plane->speed, 0) << "once a level";
}

// Driven by events alone, with no vehicle or gate: arrival at the finish starts the listed
// systems, and releasing the level stops them and ends the group's listening.
TEST_F(PropsAndMovers, FireworksGoUpAtTheFinishAndStopWithTheLevel) {
    GameObject* go = Inactive("fireworks");
    auto* group = go->AddComponent<MonoFireWorkGroup>();
    auto* ps = GameObject::Create("burst", go->transform())->AddComponent<engine::ParticleSystem>();
    group->ParticleSystemList.push_back(ps);
    go->SetActive(true);
    EventCenter::SendEvent(this, EventCode::Game_PlayerArriveFinishArea);
    EXPECT_TRUE(ps->isPlaying());
    EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
    EXPECT_FALSE(ps->isPlaying());
    // The finish event is sent again because a stopped system alone would not show that the group
    // had unsubscribed.
    EventCenter::SendEvent(this, EventCode::Game_PlayerArriveFinishArea);
    EXPECT_FALSE(ps->isPlaying()) << "no longer listening";
}

}  // namespace
