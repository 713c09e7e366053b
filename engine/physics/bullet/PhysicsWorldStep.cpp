#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"

namespace engine {

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    SyncAll();
    const Vector3 gravity = Physics::gravity();
    for (Rigidbody* body : bodies_) {
        Rigidbody::State& s = *body->state_;
        if (s.wheels.empty()) continue;
        if (!body->kinematic_) {
            // A torque change wakes the body, as any other push does.
            for (const WheelCollider* w : s.wheels) {
                if (w->motorTorque != w->state_->lastMotorTorque || w->brakeTorque != w->state_->lastBrakeTorque) {
                    body->WakeUp();
                }
            }
            if (!s.native->body->isActive()) continue;
        }
        const Transform* frame = body->transform();
        const WheelCollider::Carrier carrier{body->worldCenterOfMass(), body->velocity(), body->angularVelocity(),
                                             frame->parent() ? nullptr : frame, QueuedLinearChange(*body, dt)};
        GatherWheelGround(body);
        for (WheelCollider* w : s.wheels) w->Simulate(*body, carrier, dt, gravity);
    }
    GatherWheelGround(nullptr);
    for (Rigidbody* body : bodies_) Integrate(*body, dt);
    backend_->world.stepSimulation(dt, 0, dt);
    for (Rigidbody* body : bodies_) WriteBack(*body);
    StepJoints();
    CollectContacts();
}

void PhysicsWorld::Integrate(Rigidbody& body, float dt) {
    Rigidbody::State& s = *body.state_;
    btRigidBody& rb = *s.native->body;
    if (body.kinematic_ || !s.inBullet || !rb.isActive()) {
        s.queued = {};
        s.preStepVelocity = s.preStepAngularVelocity = Vector3::zero();
        return;
    }
    Vector3 v = FromBt(rb.getLinearVelocity()) + QueuedLinearChange(body, dt);
    Vector3 w = FromBt(rb.getAngularVelocity()) + QueuedAngularChange(body, dt);
    s.queued = {};
    // The damping law the flight forecast assumes.
    v *= Mathf::Max(0.0f, 1.0f - dt * body.drag);
    w *= Mathf::Max(0.0f, 1.0f - dt * body.angularDrag);
    rb.setLinearVelocity(ToBt(v));
    rb.setAngularVelocity(ToBt(w));
    ApplyConstraints(body);
    s.preStepVelocity = FromBt(rb.getLinearVelocity());
    s.preStepAngularVelocity = FromBt(rb.getAngularVelocity());
}

Vector3 PhysicsWorld::QueuedLinearChange(const Rigidbody& body, float dt) {
    const Rigidbody::Queued& q = body.state_->queued;
    const float inverseMass = 1.0f / Mathf::Max(body.mass, 1e-7f);
    const Vector3 gravity = body.useGravity ? Physics::gravity() : Vector3::zero();
    return (q.force * inverseMass + q.acceleration + gravity) * dt + q.impulse * inverseMass + q.velocityChange;
}

Vector3 PhysicsWorld::QueuedAngularChange(const Rigidbody& body, float dt) {
    const Rigidbody::Queued& q = body.state_->queued;
    return FromBt(body.state_->native->body->getInvInertiaTensorWorld() * ToBt(q.torque * dt + q.angularImpulse)) +
           q.angularAcceleration * dt + q.angularVelocityChange;
}

void PhysicsWorld::ApplyConstraints(Rigidbody& body) {
    btRigidBody& rb = *body.state_->native->body;
    const RigidbodyConstraints f = body.constraints;
    Vector3 v = FromBt(rb.getLinearVelocity());
    if (HasFlag(f, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
    const Quaternion rotation = FromBt(rb.getOrientation());
    Vector3 local = Quaternion::Inverse(rotation) * FromBt(rb.getAngularVelocity());
    if (HasFlag(f, RigidbodyConstraints::FreezeRotationX)) local.x = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezeRotationY)) local.y = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezeRotationZ)) local.z = 0.0f;
    Vector3 w = rotation * local;
    if (body.maxAngularVelocity >= 0.0f && w.magnitude() > body.maxAngularVelocity) {
        w = w.normalized() * body.maxAngularVelocity;
    }
    rb.setLinearVelocity(ToBt(v));
    rb.setAngularVelocity(ToBt(w));
}

void PhysicsWorld::WriteBack(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (body.kinematic_ || !s.inBullet || !s.native->body->isActive()) return;
    ApplyConstraints(body);
    const btTransform& pose = s.native->body->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    Transform& t = *body.transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * s.center, rotation);
    s.seenStamp = t.changeStamp();
}

void PhysicsWorld::StepJoints() {
    // Destroy only marks a broken joint: it leaves the list at the end of the frame, so no copy is needed.
    for (FixedJoint* joint : joints_) {
        FixedJoint::State& s = *joint->state_;
        if (!s.native) continue;
        // Bullet reports the torque about the body's centre of mass; the joint's own is about its anchor.
        const btRigidBody& rb = *s.self->state_->native->body;
        const btVector3 arm = (rb.getWorldTransform() * s.native->constraint->getFrameOffsetA()).getOrigin() -
                              rb.getCenterOfMassPosition();
        const btVector3& f = s.native->feedback.m_appliedForceBodyA;
        const float force = f.length();
        const float torque = (s.native->feedback.m_appliedTorqueBodyA - arm.cross(f)).length();
        if (force > joint->breakForce || torque > joint->breakTorque) {
            RemoveConstraint(*joint);
            s.broken = true;
            Object::Destroy(joint);
        }
    }
}

void PhysicsWorld::CollectContacts() {
    const int manifolds = backend_->dispatcher.getNumManifolds();
    // Nothing touches now nor did after the last step (cars riding on their wheels): no events to make.
    if (pairOrder_.empty()) {
        bool touching = false;
        for (int i = 0; i < manifolds && !touching; ++i) {
            touching = backend_->dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
        }
        if (!touching) return;
    }
    std::unordered_map<PairKey, std::unique_ptr<Pair>, PairKeyHash> current;
    std::vector<PairKey> order;
    auto pointVelocity = [](const Collider& c, const btVector3& point) {
        const Rigidbody* body = c.state_->body;
        if (!body || body->kinematic_) return Vector3::zero();
        const Rigidbody::State& s = *body->state_;
        const Vector3 arm = FromBt(point - s.native->body->getCenterOfMassPosition());
        return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, arm);
    };
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = backend_->dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = Backend::Resolve(m->getBody0(), p.m_index0);
            Collider* c1 = Backend::Resolve(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->state_->trigger || c1->state_->trigger;
            if (trigger && p.getDistance() > 0.0f) continue;
            // Each pair is kept once, a being the collider with the lower id; Bullet's normal points toward body 0.
            const bool swap = c1->GetInstanceID() < c0->GetInstanceID();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const PairKey key{a->GetInstanceID(), b->GetInstanceID()};
            std::unique_ptr<Pair>& pair = current[key];
            if (!pair) {
                pair = std::make_unique<Pair>();
                pair->a = a;
                pair->b = b;
                pair->trigger = trigger;
                const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
                pair->relativeVelocity = pointVelocity(*b, at) - pointVelocity(*a, at);
                order.push_back(key);
            }
            if (trigger) continue;
            const float sign = swap ? -1.0f : 1.0f;
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(p.m_normalWorldOnB) * sign;
            cp.impulse = FromBt(p.m_normalWorldOnB * p.m_appliedImpulse +
                                p.m_lateralFrictionDir1 * p.m_appliedImpulseLateral1 +
                                p.m_lateralFrictionDir2 * p.m_appliedImpulseLateral2) *
                         sign;
            cp.separation = p.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            pair->impulse += cp.impulse;
            pair->contacts.push_back(cp);
        }
    }
    for (const PairKey& key : order) {
        const bool touching = pairs_.contains(key);
        // The event takes the contacts: what is kept for the next step only tells which pairs touched.
        Pair& pair = *current[key];
        events_.push_back({touching ? Event::Stay : Event::Enter,
                           Pair{pair.a, pair.b, pair.trigger, std::move(pair.contacts), pair.relativeVelocity,
                                pair.impulse}});
    }
    for (const PairKey& key : pairOrder_) {
        if (current.contains(key)) continue;
        Pair ended = *pairs_[key];
        ended.contacts.clear();
        ended.impulse = ended.relativeVelocity = Vector3::zero();
        events_.push_back({Event::Exit, std::move(ended)});
    }
    pairs_ = std::move(current);
    pairOrder_ = std::move(order);
}

}  // namespace engine
