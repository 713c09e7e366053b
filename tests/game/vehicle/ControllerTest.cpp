/*
 * Checks the motorbike's controller one physics step at a time: wheel torques, gears, rotation
 * freeze, down force and the pivots of the visual wheels. Every test starts from the same straight
 * route and player. Those that need an exact speed use Fly, which lifts the vehicle clear of the
 * road so that wheel contact cannot disturb it, then runs one step for the controller to react.
 */
#include "VehicleFixture.h"

namespace {

using engine::Vector3;

// The player's motorbike on a straight route, held in the air or set down, stepped one physics step at a time.
class Controller : public VehicleTest {
protected:
    // The base set-up comes first, then the route, then the player that is placed on it.
    void SetUp() override {
        VehicleTest::SetUp();
        Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
        bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 20});
        body = bike->myRigidbody();
    }
    // Flying level at `kmh` forward, out of reach of the road.
    void Fly(float kmh) {
        // Only z is kept, so repeated calls start from the same height and the middle of the road.
        // Dividing by 3.6 turns km/h into m/s: 100 becomes about 27.8.
        bike->transform()->SetPosition({0, 50, bike->transform()->position().z});
        body->SetVelocity({0, 0, kmh / 3.6f});
        Steps(1);
    }

    BikeControl* bike = nullptr;
    // Belongs to the bike and is valid only as long as the bike is.
    engine::Rigidbody* body = nullptr;
};

TEST_F(Controller, WheelTorquesFollowTheThrottleAndTheGear) {
    const auto& wheel = *bike->wheelColliders[BikeControl::RL];
    InputManager::Instance()->SetHandThrottleInput(true);
    Steps(1);
    EXPECT_NEAR(4.35f * 2666 * 3.23f * 0.5f, wheel.motorTorque, 0.5f) << "first gear: about 18729 N·m";
    EXPECT_EQ(0, wheel.brakeTorque);
    InputManager::Instance()->SetHandThrottleInput(false);
    Steps(1);
    EXPECT_EQ(0, wheel.motorTorque);
    EXPECT_EQ(20000, wheel.brakeTorque);
}

TEST_F(Controller, TheBoxShiftsUpAtAGearsTopSpeedAndDownBelowTheLowerGearsTop) {
    // Gear tops of the first row: 43, 81.7, 120.4, 163.4, 215 km/h.
    struct Case {
        // The pairs around 43 km/h pin the first shift both ways. At 250 the last gear stays,
        // having none above it, and at 10 in gear 3 the box goes down to 2 only: one gear a step.
        float kmh;
        int from, to;
    } cases[] = {{43.05f, 0, 1}, {42.95f, 0, 0}, {80, 1, 1}, {42.95f, 1, 0}, {250, 4, 4}, {120.3f, 3, 2}, {10, 3, 2}};
    for (const Case& c : cases) {
        bike->currentGear = c.from;
        Fly(c.kmh);
        EXPECT_EQ(c.to, bike->currentGear) << c.kmh << " km/h in gear " << c.from;
    }
}

TEST_F(Controller, InTheAirEveryRotationIsFrozenAndOnTheGroundNone) {
    Fly(100);
    EXPECT_EQ(engine::RigidbodyConstraints::FreezeRotation, body->constraints);
    EXPECT_EQ(0, bike->GroundedNum());
    EXPECT_FALSE(bike->isGrounded);
    EXPECT_EQ(0, bike->realTimeDownForce) << "no down force without all wheels down";
    // Back just above the road and at rest, with a second to settle on all wheels.
    bike->transform()->SetPosition({0, 0.2f, 20});
    body->SetVelocity(Vector3::zero());
    Steps(50);
    EXPECT_EQ(engine::RigidbodyConstraints::None, body->constraints);
    EXPECT_TRUE(bike->isGrounded);
}

TEST_F(Controller, SwitchedOffDownForceReadsMinusOneWhileExtraGravityStillPulls) {
    bike->isExcuteDownForce = false;
    bike->ExtraGravity = 30;
    Fly(100);
    // -1 marks the force as switched off, as against the 0 read in the air while it is on.
    EXPECT_EQ(-1, bike->realTimeDownForce);
    const float before = body->velocity().y;
    Steps(1);
    // One step of 0.02 s adds both pulls: (9.81 + 30) × 0.02, about 0.8 m/s downward.
    EXPECT_NEAR(-(9.81f + 30) * 0.02f, body->velocity().y - before, 0.02f);
}

TEST_F(Controller, EachVisualWheelTurnsAboutItsOwnCentreInOnePivot) {
    const engine::Transform* pivot = bike->wheelTransfroms[BikeControl::FR].get();
    ASSERT_NE(nullptr, pivot);
    EXPECT_EQ("Pivot_wheel_FR", pivot->gameObject()->name);
    ASSERT_EQ(1, pivot->childCount());
    EXPECT_EQ("wheel_FR", pivot->GetChild(0)->gameObject()->name);
    // The pivot must sit at the centre of the wheel's bounds, or turning it would swing the wheel
    // around instead of spinning it in place.
    const Vector3 centre = BikeControl::GetBoundsCenter(*pivot->GetChild(0)->gameObject());
    EXPECT_NEAR(0, (pivot->position() - centre).magnitude(), 1e-3f);
    // The race start registers the vehicle again: still one pivot.
    EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, bike);
    // The same pivot with the wheel directly below it: a second registration must not wrap the
    // pivot in another one.
    EXPECT_EQ(pivot, bike->wheelTransfroms[BikeControl::FR].get());
    EXPECT_EQ("wheel_FR", pivot->GetChild(0)->gameObject()->name);
}

}  // namespace
