/*
 * A small state machine decides when an airborne vehicle needs righting, and a torque does the
 * righting. OnUpdate moves the state by wheel contact and time; OnFixedUpdate acts only in
 * Control. The owner must set Grounded first, because None leads nowhere.
 */
#include "game/world/belts/CarBodyControl.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "game/vehicle/BikeControl.h"

namespace {

constexpr float angularToAngle = 3.14159265f / 180;

// std::fmod keeps the sign of its input, so -30 stays -30 and is then lifted to 330.
float Wrap(float angle) {
    const float a = std::fmod(angle, 360.0f);
    return a < 0 ? a + 360 : a;
}

}  // namespace

// Expects an angle from 0 to 360 and picks the shorter way back: 350 gives 10, and 10 gives -10.
float CarBodyControl::Correct(float angle) { return angle > 180 ? 360 - angle : -angle; }

void CarBodyControl::OnUpdate(BikeControl& car, float offGroundTime, bool zeroVertical, float deltaTime) {
    if (carBodyState == CarBodyControlState::Grounded) {
        car.isExcuteDownForce = true;
        if (car.GroundedNum() < 3) {
            carBodyState = CarBodyControlState::OffGroundWaiting;
            time = 0;
        }
    }
    if (carBodyState == CarBodyControlState::OffGroundWaiting) {
        if (car.GroundedNum() > 0) {
            carBodyState = CarBodyControlState::Grounded;
            time = 0;
        }
        time += deltaTime;
        if (time >= offGroundTime) {
            carBodyState = CarBodyControlState::Control;
            if (engine::Rigidbody* body = car.myRigidbody(); body && zeroVertical) {
                engine::Vector3 v = body->velocity();
                v.y = 0;
                body->SetVelocity(v);
            }
            // Down force stays off during the righting; the Grounded branch turns it on again at
            // the next update after contact.
            car.isExcuteDownForce = false;
            time = 0;
        }
    } else if (carBodyState == CarBodyControlState::Control && car.GroundedNum() > 0) {
        carBodyState = CarBodyControlState::Grounded;
    }
}

void CarBodyControl::OnFixedUpdate(BikeControl& car, float ratio) {
    if (carBodyState != CarBodyControlState::Control) return;
    engine::Rigidbody* body = car.myRigidbody();
    if (!body) return;
    // An airborne vehicle's rotations are locked; the righting needs its pitch and roll free, this step and on.
    car.bodyControlRequested = true;
    body->constraints = body->constraints & ~(engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    const engine::Vector3 euler = car.transform()->eulerAngles();
    const float pitch = Wrap(euler.x), roll = Wrap(euler.z);
    // For a pitch of 350 and a ratio of 2 this is 2 * 10 * 0.01745, about 0.35.
    x = ratio * Correct(pitch) * angularToAngle;
    z = ratio * Correct(roll) * angularToAngle;
    body->AddRelativeTorque({x, 0, z}, engine::ForceMode::Force);
    engine::Vector3 w = body->angularVelocity();
    if (std::abs(pitch) < 0.5f) w.x = 0;
    if (std::abs(roll) < 0.5f) w.z = 0;
    body->SetAngularVelocity(w);
}
