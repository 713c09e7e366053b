#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"

namespace engine {
namespace {

// How far below the bottom of the level a body is off it for good: nothing there to meet, no one to see it,
// and every vehicle is put back on the road long before it falls this far.
constexpr float kFallenDepth = 50.0f;
// A body without wheels sleeps once its kinetic energy per kilogram has stayed under kSleepEnergy for
// kSleepDelay, as Unity's do. Bullet's own rule (both speeds under 0.05 for 2 s) still holds for vehicles,
// which a torque change wakes: one stopped with the throttle held must not fall asleep under its driver.
constexpr float kSleepEnergy = 0.005f;  // J/kg
constexpr float kSleepDelay = 0.4f;     // s

}  // namespace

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
        for (WheelCollider* w : s.wheels) w->Place(carrier);
        GatherWheelGround(body);
        for (WheelCollider* w : s.wheels) w->Simulate(*body, carrier, dt, gravity);
    }
    GatherWheelGround(nullptr);
    for (Rigidbody* body : bodies_) Integrate(*body, dt);
    backend_->world.stepSimulation(dt, 0, dt);
    for (Rigidbody* body : bodies_) WriteBack(*body);
    StepJoints();
    CollectContacts();
    SleepResting(dt);
    SleepFallen();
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
    ApplyConstraints(body, FromBt(rb.getOrientation()));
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

void PhysicsWorld::ApplyConstraints(Rigidbody& body, Quaternion rotation) {
    btRigidBody& rb = *body.state_->native->body;
    const RigidbodyConstraints f = body.constraints;
    Vector3 v = FromBt(rb.getLinearVelocity());
    if (HasFlag(f, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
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
    const btTransform& pose = s.native->body->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    ApplyConstraints(body, rotation);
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

void PhysicsWorld::SleepResting(float dt) {
    for (Rigidbody* body : bodies_) {
        Rigidbody::State& s = *body->state_;
        btRigidBody& rb = *s.native->body;
        if (body->kinematic_ || !s.wheels.empty() || !rb.isActive()) continue;
        // The turning energy about the body's own axes; none about a frozen one.
        const btVector3 w = rb.getAngularVelocity() * rb.getWorldTransform().getBasis();
        const btVector3& inverseInertia = rb.getInvInertiaDiagLocal();
        float turning = 0.0f;
        for (int k = 0; k < 3; ++k) {
            if (inverseInertia[k] > 0.0f) turning += w[k] * w[k] / inverseInertia[k];
        }
        const float energy = 0.5f * (rb.getLinearVelocity().length2() + turning * rb.getInvMass());
        s.restTime = energy < kSleepEnergy ? s.restTime + dt : 0.0f;
        // Bullet puts an island to sleep at its next step when all of its bodies want to.
        if (s.restTime >= kSleepDelay) rb.setActivationState(WANTS_DEACTIVATION);
    }
}

void PhysicsWorld::SleepFallen() {
    // Bullet would go on dropping it, with its bounds, contacts and joints, for the rest of the level. It sleeps
    // until the game puts it back: a push (a trap's rolling boulder is pushed along its path every step) or a
    // velocity finds it still there, and would only wake it for a step.
    if (backend_->staticFloor == std::numeric_limits<float>::infinity()) return;  // no level: no bottom
    const float line = backend_->staticFloor - kFallenDepth;
    auto fallen = [line](const Rigidbody& body) {
        const Rigidbody::State& s = *body.state_;
        return s.inBullet && s.native->body->getBroadphaseHandle()->m_aabbMax.y() < line;
    };
    for (Rigidbody* body : bodies_) {
        const btRigidBody& rb = *body->state_->native->body;
        if (body->kinematic_ || !rb.isActive() || !fallen(*body)) continue;
        // Bodies joined or touching one another share an island, which sleeps whole or wakes whole: a body
        // above the line would wake this one again.
        const int island = rb.getIslandTag();
        const bool islandFallen = std::all_of(bodies_.begin(), bodies_.end(), [&](const Rigidbody* other) {
            return other->kinematic_ || other->state_->native->body->getIslandTag() != island || fallen(*other);
        });
        if (!islandFallen) continue;
        body->Sleep();
        body->state_->fallen = true;
    }
}

void PhysicsWorld::CollectContacts() {
    std::vector<Backend::FoundPoint>& found = backend_->found;
    found.clear();
    backend_->ClearPairs();
    const int manifolds = backend_->dispatcher.getNumManifolds();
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
            Backend::FoundPair& pair = backend_->PairFor({a->GetInstanceID(), b->GetInstanceID()}, a, b, trigger);
            const int index = static_cast<int>(found.size());
            found.push_back({&p, swap, -1});
            if (pair.last >= 0) found[pair.last].next = index;
            else pair.first = index;
            pair.last = index;
        }
    }
    // Nothing touches now nor did after the last step (cars riding on their wheels): no events to make.
    if (found.empty() && touching_.empty()) return;

    const std::vector<Backend::FoundPair>& pairs = backend_->foundPairs;
    auto pointVelocity = [](const Collider& c, const btVector3& point) {
        const Rigidbody* body = c.state_->body;
        if (!body || body->kinematic_) return Vector3::zero();
        const Rigidbody::State& s = *body->state_;
        const Vector3 arm = FromBt(point - s.native->body->getCenterOfMassPosition());
        return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, arm);
    };
    // Pairs mostly come in the order they came after the last step: the touch after the last one found is
    // looked at first.
    std::size_t next = 0;
    auto touchedBefore = [this, &next](PairKey key) -> Touch* {
        if (next < touching_.size() && touching_[next].key == key) return &touching_[next++];
        const auto it = std::find_if(touching_.begin(), touching_.end(), [key](const Touch& t) { return t.key == key; });
        if (it == touching_.end()) return nullptr;
        next = static_cast<std::size_t>(it - touching_.begin()) + 1;
        return &*it;
    };
    touchingNext_.clear();
    for (const Backend::FoundPair& pair : pairs) {
        Touch* touched = touchedBefore(pair.key);
        Event& e = events_.emplace_back();
        e.kind = touched ? Event::Stay : Event::Enter;
        e.a = pair.a;
        e.b = pair.b;
        e.trigger = pair.trigger;
        e.firstContact = eventContacts_.size();
        // A touch that goes on is carried over, and marked as found for the exits below.
        if (touched) {
            touchingNext_.push_back(std::move(*touched));
            touched->found = true;
        } else {
            touchingNext_.push_back({pair.key, e.a, e.b, e.trigger, false});
        }
        // A trigger's hooks are told only the other collider.
        if (pair.trigger) continue;
        const btManifoldPoint& p = *found[pair.first].point;
        const btVector3 at = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
        e.relativeVelocity = pointVelocity(*pair.b, at) - pointVelocity(*pair.a, at);
        for (int i = pair.first; i >= 0; i = found[i].next) {
            const Backend::FoundPoint& f = found[i];
            const btManifoldPoint& q = *f.point;
            const float sign = f.swap ? -1.0f : 1.0f;
            ContactPoint& cp = eventContacts_.emplace_back();
            cp.point = FromBt((q.getPositionWorldOnA() + q.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(q.m_normalWorldOnB) * sign;
            cp.impulse = FromBt(q.m_normalWorldOnB * q.m_appliedImpulse +
                                q.m_lateralFrictionDir1 * q.m_appliedImpulseLateral1 +
                                q.m_lateralFrictionDir2 * q.m_appliedImpulseLateral2) *
                         sign;
            cp.separation = q.getDistance();
            cp.thisCollider = pair.a;
            cp.otherCollider = pair.b;
            e.impulse += cp.impulse;
        }
        e.contactCount = eventContacts_.size() - e.firstContact;
    }
    for (Touch& t : touching_) {
        if (t.found) continue;
        Event& e = events_.emplace_back();
        e.kind = Event::Exit;
        e.a = std::move(t.a);
        e.b = std::move(t.b);
        e.trigger = t.trigger;
    }
    touching_.swap(touchingNext_);
}

}  // namespace engine
