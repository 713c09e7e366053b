/*
 * Velocities are read from and written to the native body at once, while forces and torques add up
 * in the state's queue, sorted by mode, until the physics step takes them. A kinematic body reads
 * as still and ignores pushes and velocity writes alike. The centre of mass is kept unscaled in
 * the body's frame, and changing it only marks the shape dirty for the world to rework.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ContentRules.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/assets/Fields.h"

namespace engine {

// A body destroyed while still registered would leave the world holding a dangling pointer.
Rigidbody::~Rigidbody() {
    if (state_->inWorld) PhysicsWorld::Get().Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void Rigidbody::SetIsKinematic(bool value) {
    if (kinematic_ == value) return;
    kinematic_ = value;
    if (value) {
        detail::SetLinearVelocity(*state_->native, Vector3::zero());
        detail::SetAngularVelocity(*state_->native, Vector3::zero());
        // The queue methods refuse a kinematic body, so no push from before the switch is left to
        // act once it is dynamic again.
        state_->queued = {};
    }
}

Vector3 Rigidbody::velocity() const {
    return kinematic_ ? Vector3::zero() : detail::LinearVelocity(*state_->native);
}

void Rigidbody::SetVelocity(Vector3 value) {
    if (kinematic_) return;
    detail::SetLinearVelocity(*state_->native, value);
    WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    return kinematic_ ? Vector3::zero() : detail::AngularVelocity(*state_->native);
}

void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (kinematic_) return;
    detail::SetAngularVelocity(*state_->native, value);
    WakeUp();
}

// Linear velocity plus spin × arm: spinning at (0, 2, 0), a point 3 along x from the centre gains
// (0, 0, -6).
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
    return transform()->InverseTransformPoint(worldCenterOfMass());
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    const Transform& t = *transform();
    state_->hasCenterOfMass = true;
    // Takes out position and rotation but keeps the scale: under a scale of 2, local (0, 1, 0) is
    // stored as (0, 2, 0).
    state_->setCenter = Quaternion::Inverse(t.rotation()) * (t.TransformPoint(local) - t.position());
    state_->shapeDirty = true;
}

void Rigidbody::ResetCenterOfMass() {
    state_->hasCenterOfMass = false;
    state_->shapeDirty = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = *transform();
    // A centre just set counts at once, before the mass properties are computed again; after a
    // reset the old one serves until then.
    const Vector3 center = state_->hasCenterOfMass && state_->shapeDirty ? state_->setCenter : state_->center;
    // A root's world pose is its local one: no matrix to make after each write-back.
    if (!t.parent()) return t.localPosition() + t.localRotation() * center;
    return t.position() + t.rotation() * center;
}

Vector3 Rigidbody::position() const { return transform()->position(); }

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::Queue(Vector3 linear, ForceMode mode) {
    if (kinematic_) return;
    Queued& q = state_->queued;
    switch (mode) {
        case ForceMode::Force: q.force += linear; break;
        case ForceMode::Acceleration: q.acceleration += linear; break;
        case ForceMode::Impulse: q.impulse += linear; break;
        case ForceMode::VelocityChange: q.velocityChange += linear; break;
    }
    WakeUp();
}

void Rigidbody::QueueAngular(Vector3 angular, ForceMode mode) {
    if (kinematic_) return;
    Queued& q = state_->queued;
    switch (mode) {
        case ForceMode::Force: q.torque += angular; break;
        case ForceMode::Acceleration: q.angularAcceleration += angular; break;
        case ForceMode::Impulse: q.angularImpulse += angular; break;
        case ForceMode::VelocityChange: q.angularVelocityChange += angular; break;
    }
    WakeUp();
}

void Rigidbody::QueueQuietly(Vector3 force, Vector3 position, Vector3 centerOfMass) {
    if (kinematic_) return;
    state_->queued.force += force;
    // Arm × force: a force of (0, 10, 0) applied 2 along x from the centre adds a torque of (0, 0,
    // 20).
    state_->queued.torque += Vector3::Cross(position - centerOfMass, force);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { Queue(force, mode); }

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { Queue(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { QueueAngular(torque, mode); }

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { QueueAngular(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    Queue(force, mode);
    // Both halves go in under the same mode, so an Impulse queues an impulse and an angular
    // impulse.
    QueueAngular(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

bool Rigidbody::IsSleeping() const { return detail::IsSleeping(*state_->native); }

void Rigidbody::WakeUp() {
    // A fallen body still takes what is queued or set, but stays asleep.
    if (kinematic_ || state_->fallen) return;
    detail::Wake(*state_->native);
    state_->restTime = 0.0f;  // a push keeps it awake for a while, even a push too small to move it much
}

void Rigidbody::Sleep() {
    if (kinematic_) return;
    detail::PutToSleep(*state_->native);
}

std::optional<Component::ContentProblem> Rigidbody::CheckContent() const {
    // Each condition states what must hold, so a NaN fails it too.
    return FirstBroken({{"mass", mass > 0.0f, "a body's mass must be above 0"},
                        {"drag", drag >= 0.0f, "must not be negative"},
                        {"angularDrag", angularDrag >= 0.0f, "must not be negative"}});
}

}  // namespace engine
