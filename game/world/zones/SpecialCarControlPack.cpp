/*
 * Implements the effects a zone applies to one vehicle. Packs driven by OnStay first match the
 * collider to their vehicle through Own, then push the body or raise a value on its controller;
 * OnExit puts such values back. The off-ground and wheel packs get no collider and reach the
 * controller through Control instead. A missing vehicle or controller turns these calls into
 * no-ops, apart from the wheel timer, which keeps running.
 */
#include "game/world/zones/SpecialCarControlPack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"

namespace {

// Pushes along the body's own forward whatever its mass; a negative acceleration pushes backwards.
void PushForward(BikeControl& control, float acceleration) {
    if (engine::Rigidbody* body = control.myRigidbody())
        body->AddRelativeForce(engine::Vector3::forward() * acceleration, engine::ForceMode::Acceleration);
}

}  // namespace

// The name is copied because the zone files the pack under it, and the copy outlives the vehicle.
SpecialCarControlPackBase::SpecialCarControlPackBase(CarForSelect& vehicle)
    : car(&vehicle), carName_(vehicle.gameObject()->name) {}

BikeControl* SpecialCarControlPackBase::Control() const { return car ? car->bikeControl() : nullptr; }

BikeControl* SpecialCarControlPackBase::Own(const engine::Collider& collider) const {
    // Compares the collider's owner rather than the collider, so any collider belonging to the
    // vehicle matches.
    if (!car || ColliderOwner(collider) != car->gameObject()) return nullptr;
    return car->bikeControl();
}

void SpeedUpPack::OnStay(const engine::Collider& collider) {
    BikeControl* control = Own(collider);
    if (!control) return;
    // A negative value asks for the vehicle's own limit, which is stored in this pack and leaves
    // the zone's setting alone.
    if (maxAddSpeed < 0) maxAddSpeed = control->maxSpeed;  // the vehicle's top speed, taken once
    // With the limit off, the push goes on at or above the target speed.
    if (!control->isGrounded || (isSpeedUpNeedMaxSpeedLimit && control->speed >= maxAddSpeed)) return;
    switch (beltMode) {
    // Fades out as the gap closes: target 120, speed 100 and ratio 10 give 200, and speed 118
    // gives 20. Above the target, with the limit off, it turns negative and brakes.
    case SpeedBeltMode::SpeedGap: PushForward(*control, (maxAddSpeed - control->speed) * accelerationRatio); break;
    case SpeedBeltMode::Absolute: PushForward(*control, accelerationRatio * 20); break;
    // Grows with speed: 100 at a ratio of 0.75 gives 75, and a standing vehicle gets no push.
    case SpeedBeltMode::SpeedRatio: PushForward(*control, control->speed * speedAccelerationRatio2); break;
    }
}

void SlowDownPack::OnStay(const engine::Collider& collider) {
    BikeControl* control = Own(collider);
    // A speed exactly at the cap is left alone, as is a vehicle in the air or a throttle of 0.02
    // or less.
    if (!control || control->speed <= SlowDownMaxSpeed || BikeControlManager::I()->ThrottleValue() <= 0.02f ||
        !control->isGrounded)
        return;
    control->slowDownRequested = true;
    // Along the forward: the level's sign of the ratio decides whether it brakes.
    switch (beltMode) {
    // At speed 140 with cap 120, a ratio of -5 gives 20 * -5 = -100, a backward push that weakens
    // towards the cap.
    case SpeedBeltMode::SpeedGap: PushForward(*control, (control->speed - SlowDownMaxSpeed) * SlowDownRatio); break;
    case SpeedBeltMode::Absolute: PushForward(*control, SlowDownRatio * 10); break;
    case SpeedBeltMode::SpeedRatio: PushForward(*control, control->speed); break;
    }
}

ExtraDownForcePack::ExtraDownForcePack(CarForSelect& vehicle, float force)
    : SpecialCarControlPackBase(vehicle), extraDownForce(force) {
    // Read at construction, before the first OnStay can overwrite it; later, the zone's own force
    // would be saved instead.
    if (BikeControl* control = Control()) before_ = control->extraAlwaysDownForce;
}

void ExtraDownForcePack::OnStay(const engine::Collider& collider) {
    // Raises but does not lower: with a zone force of 80, a vehicle at 50 goes to 80 and one at
    // 100 stays there.
    if (BikeControl* control = Own(collider); control && control->extraAlwaysDownForce < extraDownForce)
        control->extraAlwaysDownForce = extraDownForce;
}

void ExtraDownForcePack::OnExit(const engine::Collider& collider) {
    if (BikeControl* control = Own(collider)) control->extraAlwaysDownForce = before_;
}

void GravityControlPack::OnStay(const engine::Collider& collider) {
    BikeControl* control = Own(collider);
    if (!control) return;
    // Zero or less switches the body's gravity off altogether; a positive value is a minimum for
    // `ExtraGravity`.
    if (extraGravity <= 0) {
        if (engine::Rigidbody* body = control->myRigidbody()) body->useGravity = false;
    } else if (control->ExtraGravity < extraGravity) {
        control->ExtraGravity = extraGravity;
    }
}

void GravityControlPack::OnExit(const engine::Collider& collider) {
    BikeControl* control = Own(collider);
    if (!control) return;
    // Must take the same branch as OnStay, so `extraGravity` should keep its sign while the
    // vehicle is inside. Fixed values are written back, as no earlier ones were saved.
    if (extraGravity <= 0) {
        if (engine::Rigidbody* body = control->myRigidbody()) body->useGravity = true;
    } else {
        control->ExtraGravity = 0;
    }
}

OffGroundBodyControlPack::OffGroundBodyControlPack(CarForSelect& vehicle, float offGround, bool zeroVertical, float ratio)
    : SpecialCarControlPackBase(vehicle), offGroundTime(offGround), bodyControlForceRatio(ratio),
      isBeginControlMakeYVelocityZero(zeroVertical) {
    // Watched from its entry on.
    body.carBodyState = CarBodyControlState::Grounded;
}

void OffGroundBodyControlPack::OnUpdate() {
    // State changes are timed with the frame's delta here, while the forces belong to
    // OnFixedUpdate; both work on the same `body`.
    if (BikeControl* control = Control())
        body.OnUpdate(*control, offGroundTime, isBeginControlMakeYVelocityZero, engine::Time::deltaTime());
}

void OffGroundBodyControlPack::OnFixedUpdate() {
    if (BikeControl* control = Control()) body.OnFixedUpdate(*control, bodyControlForceRatio);
}

void WheelExtraForcePack::OnFixedUpdate() {
    // Time runs from entry, even without a controller. With 1.5 seconds and steps of 0.5, the
    // pushes come at 1.0, 0.5 and 0 left, and the fourth step goes below zero and stops them.
    wheelExtraTime -= engine::Time::fixedDeltaTime();
    BikeControl* control = Control();
    if (wheelExtraTime < 0 || !control) return;
    engine::Rigidbody* body = control->myRigidbody();
    if (!body) return;
    struct Pick { SelectWheelToAddForce flag; int wheel; };
    for (Pick p : {Pick{SelectWheelToAddForce::RearRight, BikeControl::RR}, Pick{SelectWheelToAddForce::RearLeft, BikeControl::RL},
                   Pick{SelectWheelToAddForce::FrontRight, BikeControl::FR}, Pick{SelectWheelToAddForce::FrontLeft, BikeControl::FL}}) {
        // The selection is a bit mask: 24 is 8 + 16, so both rear wheels pass and both front ones
        // are skipped.
        if ((static_cast<int>(selectWheel) & static_cast<int>(p.flag)) == 0) continue;
        const engine::WheelCollider* wheel = control->wheelColliders[p.wheel].get();
        if (!wheel) continue;
        // Each chosen wheel gets the full force, so four wheels at 500 add up to 2000. It acts at
        // the wheel along the wheel's own down, so an uneven choice also tips the body.
        body->AddForceAtPosition(-wheel->transform()->up().normalized() * wheelExtraForce, wheel->transform()->position(),
                                 engine::ForceMode::Force);
    }
}
