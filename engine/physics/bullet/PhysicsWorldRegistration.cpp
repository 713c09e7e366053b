/*
 * Enters bodies, colliders, wheels and joints in the physics world's lists, takes them out again,
 * and marks what the next sync must look at. Adding is mostly bookkeeping: only a rigidbody goes
 * into Bullet at once, with a placeholder shape, while collider shapes, wheel owners and joint
 * constraints are left to the sync. Removing undoes the native links at once, before the component
 * leaves its list. Adding twice or removing twice does nothing, as inWorld is checked first.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"

namespace engine {

void PhysicsWorld::Add(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (s.inWorld) return;
    // The first body starts a fresh backend, so this has to come before the placeholder shape is
    // taken from it below.
    if (bodies_.empty()) Restart();
    s.inWorld = true;
    body.transform()->Watch();
    membersChanged_ = true;
    s.shapeDirty = true;
    s.seenStamp = 0;
    bodies_.push_back(&body);
    ++ownerEpoch_;
    s.native->body->setCollisionShape(&backend_->placeholder);
    AddBodyToWorld(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (!s.inWorld) return;
    // Unbind erases the collider from these lists, so the loops walk copies. The colliders stay
    // registered, and the new epoch below makes the next sync look for another owner.
    for (Collider* c : std::vector<Collider*>(s.children)) Unbind(*c);
    for (Collider* c : std::vector<Collider*>(s.parts)) Unbind(*c);
    for (WheelCollider* w : s.wheels) w->state_->body = nullptr;
    s.wheels.clear();
    RemoveBodyFromWorld(body);
    body.transform()->Unwatch();
    s.inWorld = false;
    membersChanged_ = true;
    std::erase(bodies_, &body);
    ++ownerEpoch_;
}

void PhysicsWorld::Add(Collider& collider) {
    Collider::State& s = *collider.state_;
    if (s.inWorld) return;
    s.inWorld = true;
    collider.transform()->Watch();
    membersChanged_ = true;
    s.settings = 0;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    Collider::State& s = *collider.state_;
    if (!s.inWorld) return;
    Unbind(collider);
    collider.transform()->Unwatch();
    s.inWorld = false;
    membersChanged_ = true;
    std::erase(colliders_, &collider);
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    if (wheel.state_->inWorld) return;
    wheel.state_->inWorld = true;
    wheel.state_->ownerEpoch = 0;
    wheelsEpoch_ = 0;
    membersChanged_ = true;
    wheels_.push_back(&wheel);
}

void PhysicsWorld::Remove(WheelCollider& wheel) {
    WheelCollider::State& s = *wheel.state_;
    if (!s.inWorld) return;
    if (s.body) std::erase(s.body->state_->wheels, &wheel);
    s.body = nullptr;
    s.inWorld = false;
    membersChanged_ = true;
    std::erase(wheels_, &wheel);
}

void PhysicsWorld::Add(FixedJoint& joint) {
    if (joint.state_->inWorld) return;
    joint.state_->inWorld = true;
    membersChanged_ = true;
    joints_.push_back(&joint);
}

void PhysicsWorld::Remove(FixedJoint& joint) {
    if (!joint.state_->inWorld) return;
    RemoveConstraint(joint);
    joint.state_->inWorld = false;
    membersChanged_ = true;
    std::erase(joints_, &joint);
}

void PhysicsWorld::LayerMatrixChanged() {
    refilterAll_ = true;
    membersChanged_ = true;
}

}  // namespace engine
