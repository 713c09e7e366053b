/*
 * Checks how the lean of a bike's body and the placing and spin of its visible wheels follow the
 * steering and the simulated wheel colliders. Two tests build a bare vehicle and pose its body by
 * hand, so the expected values can be worked out exactly; the other two start a player on a route
 * and ride it with the throttle held. Init comes after any change to the wheel transforms and
 * before the first step. Wheel positions are compared in the body's own space, where lean and
 * heading drop out.
 */
#include "VehicleFixture.h"

#include "engine/math/Mathf.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

namespace {

using engine::Vector3;

using LeanAndWheels = VehicleTest;

MonoMotorGestureController* Gesture(BikeControl* bike) {
    return bike->gameObject()->GetComponent<MonoMotorGestureController>();
}

TEST_F(LeanAndWheels, TheRollReadsAsASignedShareOfTheFullLean) {
    struct Case {
        float roll, ask, ratio;
        bool wheels;
    } cases[] = {
        {350, -10, -10 / 35.0f, true},  // 350° is 10° the other way
        {20, 20, 20 / 35.0f, true},
        {0, 0, 0, true},
        {340, -20, -20 / 35.0f, false},  // without its wheels the body still leans
    };
    for (const Case& c : cases) {
        engine::GameObject* car = Vehicle("car_2000001", {0, 0, 0});
        auto* gesture = car->GetComponent<MonoMotorGestureController>();
        // Passing null for both takes the wheels away before Init, so this case is set up and
        // stepped without them.
        if (!c.wheels) gesture->ResetWheelTransform(nullptr, nullptr);
        gesture->Init();
        gesture->body->SetLocalEulerAngles({0, 0, c.roll});
        // The request equals the roll already set, so the expected share does not depend on how
        // far one step moves the body. In the first case a roll of 350° must read as -10°, giving
        // -10 / 35 = -0.286 and not 350 / 35 = 10.
        gesture->NewLean(c.ask, 0.13f);
        Steps(1);
        EXPECT_NEAR(c.ratio, gesture->leanRatio, 1e-4f) << "roll " << c.roll;
        engine::Object::DestroyImmediate(car);
    }
}

TEST_F(LeanAndWheels, WheelsSpinWithTheirCollidersOnceHoweverOftenTheyAreRegistered) {
    Route({{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}}, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 5});
    MonoMotorGestureController* gesture = Gesture(bike);
    gesture->Init();
    // If the second call registered the wheels again, they would turn twice per step and the
    // comparison below would find double the expected angle.
    gesture->Init();
    InputManager::Instance()->SetHandThrottleInput(true);
    Steps(50);
    float previousStep = 0;
    for (int i = 0; i < 100; ++i) {
        // Speed and angle are both read before the step, because the turn is checked against the
        // speed the step began with.
        const float rpm = gesture->w_front->rpm();
        const float before = gesture->wheelDataList[0].rotation;
        Steps(1);
        // One registration: the wheel turns rpm / 60 × 360° per second, once per step.
        const float turned = engine::Mathf::Repeat(gesture->wheelDataList[0].rotation - before, 360);
        // At 600 rpm a step of 0.02 s turns the wheel 600 × 6 × 0.02 = 72°. Both sides are wrapped
        // to 0-360, so going from 350° to 62° counts as 72° and not as -288°.
        EXPECT_NEAR(engine::Mathf::Repeat(rpm * 6 * 0.02f, 360), turned, 0.01f);
        previousStep = turned;
    }
    EXPECT_GT(previousStep, 0) << "the wheel turns while driving";
    // The visible wheel stands at its collider's height and place along the bike: it follows the suspension
    // (the collider itself stands 1 m aside, on the simulated 2 m track).
    Vector3 pose;
    engine::Quaternion rotation;
    gesture->w_front->GetWorldPose(pose, rotation);
    const Vector3 wanted = gesture->body->InverseTransformPoint(pose);
    const Vector3 shown = gesture->body->InverseTransformPoint(gesture->tr_front->position());
    EXPECT_NEAR(wanted.y, shown.y, 0.01f);
    EXPECT_NEAR(wanted.z, shown.z, 0.01f);
    EXPECT_NEAR(0, shown.x, 0.01f) << "on the bike's centre line";
}

// A visible wheel may hang from the body itself, from a turned and scaled pivot on it, or elsewhere: it stands
// at its collider's height and place along the bike, on its own line across it, in each case.
TEST_F(LeanAndWheels, AWheelStandsUnderItsColliderWhateverItHangsFrom) {
    enum class Hang { Body, Pivot, Elsewhere };
    for (const Hang hang : {Hang::Body, Hang::Pivot, Hang::Elsewhere}) {
        engine::GameObject* car = Vehicle("car_2000001", {0, 0, 0});
        // Away from the origin and turned by 30°, so that mixing up world and local axes would
        // show in the results.
        car->transform()->SetPositionAndRotation({3, 1, -2}, engine::Quaternion::Euler(0, 30, 0));
        auto* gesture = car->GetComponent<MonoMotorGestureController>();
        engine::Transform* body = gesture->body.get();
        engine::Transform* parent = body;
        if (hang == Hang::Pivot) {
            parent = engine::GameObject::Create("pivot")->transform();
            parent->SetParent(body, false);
            parent->SetLocalPosition({0.2f, -0.1f, 0.3f});
            parent->SetLocalRotation(engine::Quaternion::Euler(10, 40, -5));
            // With uneven scale on a turned pivot, an offset worked out in the body's space and
            // written straight into a local position would land in the wrong place.
            parent->SetLocalScale({2, 0.5f, 1});
        } else if (hang == Hang::Elsewhere) {
            parent = car->transform();
        }
        engine::Transform* front = engine::GameObject::Create("front")->transform();
        engine::Transform* rear = engine::GameObject::Create("rear")->transform();
        front->SetParent(parent, false);
        rear->SetParent(parent, false);
        // World positions are set after parenting, so each wheel starts at the same point of the
        // body whatever its parent. The sideways offsets, 0.15 and -0.1, are the ones expected to
        // survive in the across array below.
        front->SetPosition(body->TransformPoint({0.15f, 0.3f, 1}));
        rear->SetPosition(body->TransformPoint({-0.1f, 0.3f, -1}));
        gesture->ResetWheelTransform(front, rear);
        gesture->Init();
        // The body rolled, then also pitched and turned: the wheels follow each pose it takes.
        for (const Vector3 pose : {Vector3(0, 0, 12), Vector3(6, -15, 12)}) {
            body->SetLocalEulerAngles(pose);
            Steps(1);

            const std::pair<engine::Transform*, engine::WheelCollider*> wheels[] = {{front, gesture->w_front.get()},
                                                                                   {rear, gesture->w_rear.get()}};
            const float across[] = {0.15f, -0.1f};
            for (int i = 0; i < 2; ++i) {
                const Vector3 wanted = body->InverseTransformPoint(wheels[i].second->WorldCenter());
                const Vector3 shown = body->InverseTransformPoint(wheels[i].first->position());
                EXPECT_NEAR(across[i], shown.x, 1e-4f) << static_cast<int>(hang) << " wheel " << i << " pitch " << pose.x;
                EXPECT_NEAR(wanted.z, shown.z, 1e-3f) << static_cast<int>(hang) << " wheel " << i << " pitch " << pose.x;
            }
        }
        engine::Object::DestroyImmediate(car);
    }
}

TEST_F(LeanAndWheels, TheBikeLeansIntoBendsWithinItsLimitsAndKeepsItsWheelsUnderIt) {
    // A right-hand quarter circle of 150 m radius after a straight.
    std::vector<Vector3> points{{0, 0, 0}, {0, 0, 150}};
    // Twelve chords of 7.5° each: i = 6 gives about (43.9, 0, 256.1) and i = 12 gives (150, 0,
    // 300), where the road has turned from +z to +x.
    for (int i = 1; i <= 12; ++i) {
        const float a = i / 12.0f * engine::Mathf::PI / 2;
        points.push_back({150 - 150 * std::cos(a), 0, 150 + 150 * std::sin(a)});
    }
    Route(points, {-6, 6});
    BikeControl* bike = StartPlayer("car_2000001", 2000001, {0, 0.2f, 2});
    MonoMotorGestureController* gesture = Gesture(bike);
    gesture->Init();
    InputManager::Instance()->SetHandThrottleInput(true);
    float mostRight = 0, mostLeft = 0, wheelOff = 0;
    for (int i = 0; i < 50 * 8; ++i) {
        Steps(1);
        // A lean to the right is negative, so the deepest one is a minimum and the deepest left
        // lean a maximum.
        mostRight = std::min(mostRight, gesture->leanRatio);
        mostLeft = std::max(mostLeft, gesture->leanRatio);
        const Vector3 local = gesture->body->InverseTransformPoint(gesture->tr_rear->position());
        wheelOff = std::max(wheelOff, std::fabs(local.x));
    }
    EXPECT_LT(mostRight, -0.5f) << "leans clearly into the right-hand bend";
    // The ratio is a share of 35°, so a 50° lean reads as -1.43; values beyond -1 are within the
    // limits.
    EXPECT_GE(mostRight, -50 / 35.0f - 0.01f) << "never past the steering's 50°";
    EXPECT_LT(mostLeft, 0.3f) << "hardly leans the other way";
    EXPECT_LT(wheelOff, 0.02f) << "the wheels lean with the body";
}

}  // namespace
