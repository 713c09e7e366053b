/*
 * Drives a vehicle through speed belts and control zones laid on a test road and checks what they
 * do to its speed, gravity, down force, sound and mid-air attitude. Two tests call the force
 * formulas directly; the others place volumes by distance along the road, drive to a point and
 * read the vehicle's state. Where an effect must be told apart from plain driving, the same drive
 * is repeated without the volume, and each repetition clears its own objects before the next one
 * begins.
 */
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "TrackDrive.h"
#include "game/world/belts/MonoRoundSpeedBeltGroup.h"
#include "game/world/belts/MonoSpeedBelt.h"
#include "game/world/belts/RoundMonoSpeedBelt.h"
#include "game/world/zones/MonoSpecialCarControlTrigger.h"

using engine::Vector3;

namespace {

using TrackObjectDrive = TrackDrive;

TEST(SpeedBeltPush, FollowsTheBeltsMode) {
    // The speed-gap rows fit the gap to 100 times 10: (100 - 60) * 10 = 400 and (100 - 90) * 10 =
    // 100, so the push fades as the vehicle nears 100. Absolute gives the 100 itself.
    struct Case { SpeedBeltMode mode; float speed; float push; };
    for (Case c : {Case{SpeedBeltMode::SpeedGap, 60, 400}, Case{SpeedBeltMode::SpeedGap, 90, 100},
                   Case{SpeedBeltMode::Absolute, 60, 100}, Case{SpeedBeltMode::SpeedRatio, 60, 0}})
        EXPECT_FLOAT_EQ(MonoSpeedBelt::Push(c.mode, 100, 10, c.speed), c.push) << static_cast<int>(c.mode) << " " << c.speed;
}

TEST(MidAirBodyControl, TurnsASpinBackWithinItsForce) {
    // The torque is the spin negated but no lower than -3: 2 gives -2, while 8 would give -8 and
    // is held to -3. A spin of -10 gives the full 10.
    for (auto [w, torque] : {std::pair{-10.0f, 10.0f}, {2.0f, -2.0f}, {8.0f, -3.0f}})
        EXPECT_FLOAT_EQ(MonoSpecialCarControlTrigger::MidAirTorque(w, 3), torque) << w;
}

TEST_F(TrackObjectDrive, ABeltSpeedsAGroundedVehicleOnlyWhileThePlayerHoldsOn) {
    float speeds[3];
    // Run 0 is the plain road, run 1 adds the belt, and run 2 starts at 50, already on the belt
    // that spans 40 to 140.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        BikeControl* bike = Player(run == 2 ? 50 : 5);
        if (run > 0) Volume<MonoSpeedBelt>(40, 140, [](MonoSpeedBelt& b) { b.maxAddSpeed = 300; });
        if (run == 2) {
            // Standing on the belt with the finger off.
            InputManager::Instance()->SetHandThrottleInput(false);
            // This is the last run, so the released throttle carries over to no other.
            Steps(50);
        } else {
            DriveTo(bike, 130);
        }
        speeds[run] = bike->speed;
        // The release event goes out while the vehicle and level still exist. A belt left behind
        // would lie on the next run's road as well, so belts are found by type and destroyed too.
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
        engine::Object::DestroyImmediate(bike->gameObject());
        engine::Object::DestroyImmediate(level);
        for (auto* belt : engine::Object::FindObjectsOfType<MonoSpeedBelt>()) engine::Object::DestroyImmediate(belt->gameObject());
    }
    EXPECT_GT(speeds[1], speeds[0] + 20) << "pushed on the belt";
    EXPECT_LT(speeds[2], 1) << "not pushed with the finger off";
}

TEST_F(TrackObjectDrive, ZonesChangeGravityDownForceAndSoundWhileTheVehicleStaysInside) {
    BikeControl* bike = Player();
    engine::GameObject* sound = engine::GameObject::Create("sound");
    sound->AddComponent<SoundManager>();
    Volume<MonoSpecialCarControlTrigger>(40, 80, [](MonoSpecialCarControlTrigger& z) {
        // The control types are flags joined with or, so one zone carries all three effects at
        // once.
        z.controlType = SpecialCarControlType::GravityControl | SpecialCarControlType::DownForce |
                        SpecialCarControlType::ChangeKvcSoundEffectState;
        z.DownForce = 90;
    });
    // Set before the zone is entered. As 5 differs from the zone's 90, the last check can tell
    // that the vehicle's earlier value came back.
    bike->extraAlwaysDownForce = 5;
    // 50 lies inside the zone's 40 to 80 and 90 lies past it, so the two groups of checks see the
    // vehicle held and then let go.
    DriveTo(bike, 50);
    EXPECT_FALSE(bike->myRigidbody()->useGravity);
    EXPECT_FLOAT_EQ(bike->extraAlwaysDownForce, 90);
    EXPECT_EQ(SoundManager::Instance()->CurrentState, KvcAudioSourceTurnUpOrDownState::TurnDown);
    DriveTo(bike, 90);
    EXPECT_TRUE(bike->myRigidbody()->useGravity);
    EXPECT_FLOAT_EQ(bike->extraAlwaysDownForce, 5) << "its own down force back";
}

TEST_F(TrackObjectDrive, SpeedAndSlowZonesChangeTheSpeedAndOnlyTheTierAllowsTheBloom) {
    int bloom = 0;
    EventCenter::AddListener(EventCode::Game_PlayerHitSpeedBelt, {&bloom, [&bloom](const std::any&, const KTEventArgs&) { ++bloom; }});
    float speeds[3];
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // The speed zone runs on the low tier and the slowing zone on the high one, so the single
        // count of zero also shows that slowing raises no bloom where the tier would allow it. Run
        // 0 has no zone and gives the speed to compare with.
        PerformanceTool::currentFpsLevel = run == 1 ? FpsLevel::Low : FpsLevel::High;
        BikeControl* bike = Player();
        if (run == 1)
            Volume<MonoSpecialCarControlTrigger>(40, 140, [](MonoSpecialCarControlTrigger& z) {
                z.controlType = SpecialCarControlType::Speed;
                z.maxAddSpeed = 300;
            });
        if (run == 2)
            Volume<MonoSpecialCarControlTrigger>(40, 140, [](MonoSpecialCarControlTrigger& z) {
                z.controlType = SpecialCarControlType::SlowDown;
                z.SlowDownMaxSpeed = 20;
                z.SlowDownRatio = -1;  // the level's sign makes it brake
            });
        DriveTo(bike, 130);
        speeds[run] = bike->speed;
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
        engine::Object::DestroyImmediate(bike->gameObject());
        engine::Object::DestroyImmediate(level);
        for (auto* z : engine::Object::FindObjectsOfType<MonoSpecialCarControlTrigger>()) engine::Object::DestroyImmediate(z->gameObject());
    }
    EXPECT_GT(speeds[1], speeds[0] + 20);
    EXPECT_LT(speeds[2], speeds[0] - 20);
    EXPECT_EQ(bloom, 0) << "no bloom on a low-tier device";
}

TEST_F(TrackObjectDrive, ALoopsBeltsPressTheVehicleDownAndRightItInTheAir) {
    BikeControl* bike = Player();
    engine::GameObject* loop = engine::GameObject::Create("loop");
    // The parent stays inactive until both belts and the group are in place, so the group is first
    // enabled with its belts already beneath it; the size check confirms that it found both.
    loop->SetActive(false);
    Volume<RoundMonoSpeedBelt>(40, 70, [](RoundMonoSpeedBelt& b) { b.roundType = HugeRoundType::Begin; }, loop->transform());
    Volume<RoundMonoSpeedBelt>(70, 100, [](RoundMonoSpeedBelt& b) { b.roundType = HugeRoundType::End; }, loop->transform());
    auto* group = loop->AddComponent<MonoRoundSpeedBeltGroup>();
    loop->SetActive(true);
    ASSERT_EQ(group->SpeedBeltDic.size(), 2u);
    CarForSelect* car = bike->GetComponent<CarForSelect>();
    bike->extraAlwaysDownForce = 3;
    // 45 is on the Begin belt, where the hold starts and a down force of 60 replaces the 3.
    DriveTo(bike, 45);
    EXPECT_TRUE(group->IsHolding(*car));
    EXPECT_FLOAT_EQ(bike->extraAlwaysDownForce, 60);

    // Thrown up and rolled: after 0.3 s off the surface the group takes the body and turns it back to level.
    bike->transform()->SetPosition(bike->transform()->position() + Vector3(0, 3, 0));
    bike->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 25));
    // The two checks straddle the 0.3 s wait: still waiting after ten steps, in control after
    // twenty.
    Steps(10);
    const CarBodyControl* body = group->BodyControlOf(*car);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->carBodyState, CarBodyControlState::OffGroundWaiting);
    Steps(10);
    EXPECT_EQ(body->carBodyState, CarBodyControlState::Control);
    EXPECT_FALSE(bike->isExcuteDownForce);
    // The turn is 120 per radian, against the roll: 25 degrees is 0.436 rad, which gives about
    // -52.4.
    EXPECT_NEAR(body->z, 120 * -25 * 3.14159265f / 180, 2.0f) << "back against the roll";
    // Waits up to 100 steps for the first wheel to touch, then two more for the state to follow.
    for (int i = 0; i < 100 && bike->GroundedNum() == 0; ++i) Steps(1);
    Steps(2);
    EXPECT_EQ(body->carBodyState, CarBodyControlState::Grounded);
    // The End belt stops at 100, so at 110 the hold is over and the earlier 3 must be back.
    DriveTo(bike, 110);
    EXPECT_FALSE(group->IsHolding(*car));
    EXPECT_FLOAT_EQ(bike->extraAlwaysDownForce, 3);
}

TEST_F(TrackObjectDrive, AnOffGroundZoneRightsATiltedVehicleInTheAirWhileItStaysInside) {
    // Thrown up rolled over inside a tall zone, and the same throw with no zone: its rotations are locked in
    // the air, so only the zone's body control turns it back to level.
    float rolls[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        BikeControl* bike = Player();
        if (run == 1) {
            auto* zone = Volume<MonoSpecialCarControlTrigger>(20, 200, [](MonoSpecialCarControlTrigger& z) {
                z.controlType = SpecialCarControlType::OffGroundBodyControl;
                z.bodyControlForceRatio = 20000;  // per radian, for a body of four tonnes
            });
            // The throw lifts the vehicle 8 m, so the box is made 40 high to keep it inside while
            // the roll is measured.
            zone->GetComponent<engine::BoxCollider>()->size.y = 40;
        }
        DriveTo(bike, 40);
        bike->transform()->SetPosition(bike->transform()->position() + Vector3(0, 8, 0));
        bike->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 30));
        // Both runs start the throw at the same 20 m/s, whatever speed the drive had reached, and
        // from about 40 the vehicle stays far from the zone's end at 200.
        bike->myRigidbody()->SetVelocity(Vector3::forward() * 20);
        Steps(50);
        // Touching the road could level the vehicle by itself, so the roll counts only while no
        // wheel is down.
        ASSERT_EQ(bike->GroundedNum(), 0) << "still in the air";
        rolls[run] = Vector3::Angle(bike->transform()->up(), Vector3::up());
        EventCenter::SendEvent(this, EventCode::Asset_ReleaseCurrentLevel);
        engine::Object::DestroyImmediate(bike->gameObject());
        engine::Object::DestroyImmediate(level);
        for (auto* z : engine::Object::FindObjectsOfType<MonoSpecialCarControlTrigger>()) engine::Object::DestroyImmediate(z->gameObject());
    }
    EXPECT_NEAR(rolls[0], 30, 1) << "left as thrown";
    EXPECT_LT(rolls[1], 10) << "turned back toward level";
}

}  // namespace
