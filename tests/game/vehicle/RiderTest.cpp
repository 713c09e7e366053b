/*
 * Puts the rider through its poses, first by direct calls and then from a moving bike, and reads
 * the result in currentState and the animator's parameters; 0 goes with idle, 1 with driving and 3
 * with standing. Tests of single poses create a bare vehicle and call the rider themselves, while
 * the driving test needs a route and StartPlayer so that speed and wheel contact choose the state.
 * After setup, time passes in fixed steps, so even a flight of a tenth of a second can be counted
 * exactly.
 */
#include "VehicleFixture.h"

#include "engine/tween/Ease.h"

#include "game/vehicle/rider/Moto5PedalAnimatiorController.h"
#include "game/vehicle/rider/MonoRoleController.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

namespace {

using engine::Vector3;

class Rider : public VehicleTest {
protected:
    MonoRoleController* RiderOf(BikeControl* bike) { return bike->gameObject()->GetComponent<MonoRoleController>(); }
    // The cast drops a part of a step, so Seconds(0.03f) runs one step, not two. The factor 50
    // fits a fixed step of 0.02 s.
    static void Seconds(float s) { Steps(static_cast<int>(s * 50)); }
};

TEST_F(Rider, StartsIdleWithTheIdleTargetsAndWritesNothingUntilItsFirstChange) {
    engine::GameObject* car = Vehicle("car_2000002", {0, 0, 0});
    auto* rider = car->GetComponent<MonoRoleController>();
    EXPECT_EQ(0, rider->currentState);
    EXPECT_EQ(2000002, rider->ikConfig.CarID);
    EXPECT_EQ(rider->ikConfig.Idle.pedalLPos, rider->target.pedalLPos);
    EXPECT_EQ(1, rider->animator->GetInteger("drive_or_idle")) << "the controller's default, not written";
    // Standing comes first because the integer is already 1: SetIdle alone could not show that it
    // writes anything.
    rider->SetStand();
    EXPECT_EQ(3, rider->currentState);
    EXPECT_EQ(2, rider->animator->GetInteger("drive_or_idle"));
    rider->SetIdle();
    EXPECT_EQ(1, rider->animator->GetInteger("drive_or_idle"));
}

TEST_F(Rider, AVehicleWithoutPosesCannotTakeARider) {
    engine::GameObject* car = Vehicle("car_2000001", {0, 0, 0});
    car->SetActive(false);
    car->GetComponent<CarForSelect>()->CarID = 2000099;
    // Cleared after the vehicle was made, so the message looked for can only come from the
    // reactivation with the changed CarID.
    engine::Log::Clear();
    car->SetActive(true);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no rider poses for vehicle 2000099"));
}

TEST_F(Rider, IdlesStandsInTheAirDrivesAndLeansWithTheBike) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    bike->gameObject()->GetComponent<MonoMotorGestureController>()->Init();
    MonoRoleController* rider = RiderOf(bike);
    Seconds(1);
    EXPECT_EQ(0, rider->currentState) << "at rest";
    // The idle pose puts the left foot down: the foot bone follows its target.
    const engine::Transform* foot = rider->bodyIK->solver.leftFootEffector.bone.get();
    EXPECT_LT(Vector3::Distance(foot->position(), rider->pedalL->position()), 0.05f);

    InputManager::Instance()->SetHandThrottleInput(true);
    while (bike->speed <= 2.5f) Steps(1);
    // The loop ends on the step in which the speed passes 2.5; one more step lets the rider act on
    // it.
    Steps(1);
    EXPECT_EQ(1, rider->currentState) << "driving";
    Seconds(1);
    EXPECT_NEAR(rider->ikConfig.Drive.pedalLPos.y, rider->current.pedalLPos.y, 0.02f) << "foot back on the peg";

    // A hop of at most 0.1 s keeps the pose; a longer flight stands the rider up.
    engine::Rigidbody* body = bike->myRigidbody();
    // The upward 4 is added to the current velocity, which keeps the bike's forward motion through
    // the hop.
    body->SetVelocity(body->velocity() + Vector3(0, 4, 0));
    int airborne = 0;
    // Counts steps in a row without contact. A touching wheel sets the count back to 0, so steps
    // before lift-off do not count. Five steps of 0.02 s are the 0.1 s that still keep the pose;
    // the two after them make 0.14 s, past the limit.
    while (airborne < 5) {
        Steps(1);
        airborne = bike->GroundedNum() == 0 ? airborne + 1 : 0;
    }
    EXPECT_EQ(1, rider->currentState) << "0.1 s in the air";
    Steps(2);
    EXPECT_EQ(3, rider->currentState) << "standing in the air";
    while (bike->GroundedNum() == 0) Steps(1);
    Steps(1);
    EXPECT_EQ(1, rider->currentState) << "back to driving on landing";

    // Past half its top speed the rider passes through the speed pose every frame and rests driving.
    while (bike->speed < 0.5f * bike->maxSpeed + 10) Steps(1);
    Steps(25);
    EXPECT_EQ(1, rider->currentState);
    EXPECT_GT(rider->animator->GetFloat("drive"), 0.1f) << "the speed parameter rises past 1 / (0.2 M)";

    // Leaning right makes "left_right" go toward −5 × leanRatio.
    auto* gesture = bike->gameObject()->GetComponent<MonoMotorGestureController>();
    // The lean is asked for again before each of the 50 steps. An angle of -20 must end in a
    // positive left_right, so the sign turns over on the way to the animator.
    for (int i = 0; i < 50; ++i) {
        gesture->NewLean(-20, 0.13f);
        Steps(1);
    }
    EXPECT_GT(rider->animator->GetFloat("left_right"), 0.5f);
}

// The body eases to each new turn it is given, also after it has come to rest at the one before.
TEST_F(Rider, TheBodyEasesToEachTurnItIsGiven) {
    engine::GameObject* car = Vehicle("car_2000002", {0, 0, 0});
    auto* rider = car->GetComponent<MonoRoleController>();
    // From yaw 40 to 330 the short way is about 70 degrees, not 290. Quaternion::Angle compares
    // the rotations themselves, so 330 and -30 count as the same yaw. The last turn goes back to
    // the first goal.
    for (const Vector3 turn : {Vector3(0, 40, 0), Vector3(10, 330, 0), Vector3(0, 40, 0)}) {
        const engine::Quaternion goal = engine::Quaternion::Euler(turn);
        rider->target.roleRotation = goal;
        Seconds(3);
        EXPECT_LT(engine::Quaternion::Angle(goal, rider->current.roleRotation), 0.5f) << "yaw " << turn.y;
        EXPECT_LT(engine::Quaternion::Angle(goal, rider->animator->transform()->localRotation()), 0.5f) << "yaw " << turn.y;
    }
}

// Each call starts a curve of `speed` seconds from where the float stands, whether it replays the key's running
// tween or makes a new one after the last ran out.
TEST_F(Rider, AnAnimatorFloatEasedEveryFrameTakesOneFrameOfAFreshCurve) {
    engine::GameObject* car = Vehicle("car_2000002", {0, 0, 0});
    auto* rider = car->GetComponent<MonoRoleController>();
    rider->isTest = true;  // only this test's calls ease the float
    const engine::Animator& anim = *rider->animator;
    const float dt = engine::Time::fixedDeltaTime();
    // With a step of 0.02 s and a speed of 0.8, OutQuad at 0.025 gives 0.049375. From 0 toward 1
    // the first frame reaches 0.049375 and the second, starting afresh there, 0.0963. A curve that
    // simply ran on would reach 0.0975, so the exact comparison tells the two apart.
    auto frame = [&](float to, float speed) {
        const float from = anim.GetFloat("drive_or_stand");
        rider->SetAnimatorFloatSmooth("drive_or_stand", to, speed);
        Steps(1);
        const float eased = engine::EaseFunction::Evaluate(engine::Ease::OutQuad, dt / speed);
        EXPECT_FLOAT_EQ(from + (to - from) * eased, anim.GetFloat("drive_or_stand")) << "from " << from << " to " << to;
    };
    for (int i = 0; i < 5; ++i) frame(1, 0.8f);
    for (int i = 0; i < 5; ++i) frame(0.2f, 2);
    // The extra step makes up for a quotient that the cast cuts to one below the full number of
    // steps.
    Steps(static_cast<int>(2 / dt) + 1);
    EXPECT_EQ(0.2f, anim.GetFloat("drive_or_stand")) << "left alone, the last curve runs out at its end";
    for (int i = 0; i < 3; ++i) frame(1, 0.8f);
}

TEST_F(Rider, TheBikesPedalHandlerFollowsThePoses) {
    engine::GameObject* car = Vehicle("car_2000003", {0, 0, 0});
    auto* rider = car->GetComponent<MonoRoleController>();
    auto* pedal = dynamic_cast<Moto5PedalAnimatiorController*>(rider->extraHandler.get());
    ASSERT_NE(nullptr, pedal) << "the third bike turns its pedals";
    struct Case {
        void (MonoRoleController::*change)();
        int value;
    } cases[] = {{&MonoRoleController::SetDrive, 2}, {&MonoRoleController::SetStand, 1},
                 {&MonoRoleController::SetDriveSpeed, 2}, {&MonoRoleController::SetIdle, 1}};
    // The expected values alternate, so from the second case on a change that wrote nothing would
    // leave the previous value and fail.
    for (const Case& c : cases) {
        (rider->*c.change)();
        EXPECT_EQ(c.value, pedal->animator->GetInteger("m_idle_drive"));
    }
}

}  // namespace
