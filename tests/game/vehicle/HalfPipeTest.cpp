// A vehicle pressed down as an opponent is in a half pipe, driven through the committed level_05 pipe.
#include "engine/core/LayerMask.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/spline/MeshGenerator.h"
#include "game/vehicle/VehicleFixture.h"
#include "support/LevelRace.h"

namespace {

using engine::Vector3;

// Counts the steps in which the vehicle's body touches the road: a contact point at or inside it, or one
// that pushes (points within the contact margin of a body clear of the road do neither).
class RoadTouches : public engine::Component {
public:
    int steps = 0;
    double lastStep = -1;
    float where = 0;

    void OnCollisionEnter(engine::Collision& c) override { Count(c); }
    void OnCollisionStay(engine::Collision& c) override { Count(c); }

private:
    void Count(const engine::Collision& c) {
        if (!c.collider || c.collider->gameObject()->layer != engine::LayerMask::NameToLayer("road")) return;
        if (engine::Time::timeAsDouble() == lastStep) return;
        bool touching = false;
        for (const engine::ContactPoint& p : c.contacts)
            touching = touching || p.separation <= 0 || p.impulse != Vector3::zero();
        if (!touching) return;
        lastStep = engine::Time::timeAsDouble();
        if (steps++ == 0) where = transform()->position().z;
    }
};

using HalfPipe = VehicleTest;

// level_05's pipe runs along z from 180 to 400 m. At race speed its mouths' floor rises and falls under the
// outer wheels while the opponents' down force on a pipe, ten times their steering's, presses the vehicle
// down with some 18 times its weight: the body struck the road there and the outer wheels lost it.
TEST_F(HalfPipe, AVehiclePressedDownAsAnOpponentRidesThroughTheFifthLevelsPipeOnItsWheels) {
    LevelRace race("level_05");
    for (auto* generator : race.root->GetComponentsInChildren<engine::MeshGenerator>()) generator->RebuildImmediate();
    for (const float lane : {0.0f, 3.0f}) {
        SCOPED_TRACE(lane);
        engine::GameObject* car = Vehicle("car_2000005", {lane, 55.3f, 120});
        auto* touches = car->AddComponent<RoadTouches>();
        auto* body = car->GetComponent<engine::Rigidbody>();
        const auto wheels = car->GetComponentsInChildren<engine::WheelCollider>();
        ASSERT_EQ(wheels.size(), 4u);
        Steps(25);  // settled on the road
        bool piped = false;
        int step = 0;
        while (car->transform()->position().z < 410 && ++step < 600) {
            const float kmh = 250;
            body->SetVelocity({0, body->velocity().y, kmh / 3.6f});  // held at race speed, straight on
            engine::WheelHit hit;
            const bool onPipe = wheels[0]->GetGroundHit(hit) && hit.collider->gameObject()->CompareTag("pipe");
            piped = piped || onPipe;
            // The opponents' steering down force at its most (its lateral term at its bound of 2, the gain 136).
            body->AddRelativeForce(Vector3::down() * (kmh * 2 * 136 * (onPipe ? 10.0f : 1.0f)));
            Steps(1);
            int grounded = 0;
            for (auto* w : wheels) grounded += w->isGrounded();
            if (car->transform()->position().z < 400) {
                ASSERT_EQ(grounded, 4) << "at z " << car->transform()->position().z;
            }
        }
        EXPECT_TRUE(piped);
        EXPECT_GE(car->transform()->position().z, 410) << "through the pipe and out of it";
        EXPECT_EQ(touches->steps, 0) << "the body touched the road first at z " << touches->where;
        engine::Object::DestroyImmediate(car);
    }
}

}  // namespace
