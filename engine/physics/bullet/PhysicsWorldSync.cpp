/*
 * Carries changes made to the components into Bullet. A sync compares each component with the
 * stamps, epochs and settings kept from the last one and rebuilds only what differs. The order
 * matters: colliders are bound first and mark their body's shape dirty, bodies then work out mass,
 * centre and pose, wheels find their owners, and joints come last because they read those poses.
 * Convex solid colliders become children of their body's compound shape; triggers, non-convex
 * colliders and those without a body get a collision object of their own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"

namespace engine {

// With the membership unchanged, a pass runs only if some transform has changed, and it skips
// colliders that have not moved. A changed setting on one of those waits for SyncAll, which each
// step runs first.
void PhysicsWorld::Sync() {
    if (membersChanged_) {
        SyncAll();
    } else if (Transform::lastChangeStamp() != syncedTransforms_) {
        SyncComponents(true);
    }
}

void PhysicsWorld::SyncAll() {
    if (refilterAll_) {
        refilterAll_ = false;
        for (Collider* c : colliders_) {
            // An unbound collider has nothing in Bullet to filter; it reads its layer when it is
            // bound.
            if (c->state_->bound) Refilter(*c);
        }
    }
    SyncComponents(false);
    membersChanged_ = false;
}

void PhysicsWorld::SyncComponents(bool movedOnly) {
    // Owners are looked up again only when a chain of parents may have changed.
    if (Transform::hierarchyStamp() != ownerHierarchy_) {
        ownerHierarchy_ = Transform::hierarchyStamp();
        ++ownerEpoch_;
    }
    // Every collider's and body's transform is watched: while none of them changed, none has moved since the
    // last sync.
    const bool watchedMoved = !movedOnly || Transform::watchedChangeStamp() != syncedWatched_;
    if (watchedMoved) {
        for (Collider* c : colliders_) {
            Collider::State& s = *c->state_;
            const std::uint64_t stamp = c->transform()->changeStamp();
            if (movedOnly && stamp == s.seenStamp) continue;
            const std::uint64_t settings = c->ShapeSettingsHash() | 1;  // never 0, which means "not built"
            // Most colliders, most steps: nothing to do but the layer check.
            if (stamp != s.seenStamp || s.ownerEpoch != ownerEpoch_ || s.settings == 0 || c->isTrigger != s.trigger ||
                settings != s.settings) {
                SyncCollider(*c, stamp, settings);
            }
            // Straight after a rebind this finds nothing to do, since Bind has just stored the
            // layer.
            if (s.bound && LayerOf(*c) != s.layer) Refilter(*c);
        }
    }
    for (Rigidbody* b : bodies_) {
        Rigidbody::State& s = *b->state_;
        if (s.shapeDirty || b->mass != s.builtMass || b->kinematic_ != s.builtKinematic ||
            b->constraints != s.builtConstraints) {
            UpdateMassProperties(*b);
        }
        // UpdateMassProperties ends in a Teleport that stores the new stamp, so a body is not
        // placed twice here. WriteBack stores it too, which keeps the step's own result from
        // counting as a move.
        if (watchedMoved && b->transform()->changeStamp() != s.seenStamp) Teleport(*b);
    }
    if (wheelsEpoch_ != ownerEpoch_) {
        for (WheelCollider* w : wheels_) SyncWheel(*w);
        wheelsEpoch_ = ownerEpoch_;
    }
    // Joints come after the bodies: re-adding a body above drops its constraints, and they are
    // made again here from the new poses and centres.
    for (FixedJoint* j : joints_) SyncJoint(*j);
    syncedTransforms_ = Transform::lastChangeStamp();
    syncedWatched_ = Transform::watchedChangeStamp();
}

// Picks the cheapest way to bring one collider up to date: only note the stamp, move the existing
// shape, or unbind and bind again.
void PhysicsWorld::SyncCollider(Collider& c, std::uint64_t stamp, std::uint64_t settings) {
    Collider::State& s = *c.state_;
    const bool ownerStale = s.ownerEpoch != ownerEpoch_ || s.settings == 0;
    // A collider of a body whose newest change is the body's own write-back (or teleport) keeps its scale,
    // and as a child its relative pose too: everything older in its chain was synced before.
    const bool carried = s.bound && s.body && !ownerStale && stamp == s.body->state_->seenStamp;
    // A child rides inside the compound, so its body's move needs no work. A carried collider with
    // an object of its own, such as a mesh on a body, keeps its scale but still has to be moved in
    // Bullet.
    const bool bodyMoveOnly = carried && s.asChild;
    const bool moved = stamp != s.seenStamp && !bodyMoveOnly;
    if (bodyMoveOnly) s.seenStamp = stamp;
    if (!moved && !ownerStale && c.isTrigger == s.trigger && settings == s.settings) return;
    Rigidbody* owner = ownerStale ? OwnerOf(c) : s.body;
    const Vector3 scale = (moved && !carried) || s.settings == 0 ? c.transform()->lossyScale() : s.scale;
    const bool asChild = owner && !c.isTrigger && c.IsConvex();
    if (settings != s.settings || owner != s.body || asChild != s.asChild || c.isTrigger != s.trigger ||
        !(scale == s.scale)) {
        Unbind(c);
        Bind(c, owner, scale, settings);
        // Unbind zeroed this, so it is set after the rebind. It is stored even when Bind got no
        // shape, which keeps an unchanged collider from being tried again on every sync.
        s.settings = settings;
    } else if (moved && s.bound) {
        UpdatePose(c);
    }
    s.seenStamp = stamp;
    s.ownerEpoch = ownerEpoch_;
}

// Expects an unbound collider. On success the collider is either in its owner's children, in its
// owner's parts, or on its own without an owner.
void PhysicsWorld::Bind(Collider& c, Rigidbody* owner, Vector3 scale, std::uint64_t settings) {
    Collider::State& s = *c.state_;
    s.body = owner;
    s.asChild = owner && !c.isTrigger && c.IsConvex();
    s.trigger = c.isTrigger;
    s.scale = scale;
    s.layer = LayerOf(c);
    // A triangle mesh's tree is slow to build: a collider switched off and on again (the track's, culled by
    // distance to the racers) takes back the shape it had, if its mesh and scale are the same.
    if (s.spare && s.spareSettings == settings && s.spareScale == scale) {
        s.native = std::move(s.spare);
    } else {
        s.spare.reset();
        std::optional<ColliderShape> shape = c.BuildShape(scale);
        // Without a shape the collider stays unbound and enters no body's list, so its body is
        // cleared as well.
        if (!shape) {
            s.body = nullptr;
            return;
        }
        s.native = detail::BuildShape(std::move(*shape));
        s.native->shape->setUserPointer(&c);
    }
    const Vector3 position = c.ShapePosition();
    const Quaternion rotation = c.ShapeRotation();
    if (s.asChild) {
        Rigidbody::State& b = *owner->state_;
        const Quaternion inverse = Quaternion::Inverse(owner->transform()->rotation());
        s.localPosition = inverse * (position - owner->transform()->position());
        s.localRotation = inverse * rotation;
        // The compound's origin is the centre of mass, not the body's own origin. With a centre at
        // y = 0.5, a child at local y = 2 is placed at 1.5. If the centre changes,
        // UpdateMassProperties places all the children again.
        b.native->compound->addChildShape(ToBt(s.localPosition - b.center, s.localRotation), s.native->shape.get());
        // This list runs parallel to the compound's children: an index found here is used there,
        // so both must change together.
        b.children.push_back(&c);
        b.shapeDirty = true;
    } else {
        s.native->standalone = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *s.native->standalone;
        o.setCollisionShape(s.native->shape.get());
        o.setUserIndex(Backend::kColliderObject);
        o.setUserPointer(&c);
        // The object is static to Bullet even when it belongs to a moving body; UpdatePose carries
        // it along. A trigger reports contacts without pushing back, and a shape with edge data
        // asks for the contact-added callback, which smooths seams.
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0) |
                            (s.native->edges ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0));
        o.setFriction(detail::kFriction);
        o.setWorldTransform(ToBt(position, rotation));
        backend_->world.addCollisionObject(&o);
        if (owner) {
            owner->state_->parts.push_back(&c);
        } else {
            // Bullet makes the broadphase bounds when the object is added, so they can only be
            // read now. SleepFallen measures from the lowest of them: bottoms at -2 and -10 give
            // -10, and a body has fallen once it is wholly below -60.
            const btBroadphaseProxy& bounds = *o.getBroadphaseHandle();
            backend_->staticFloor = std::min(backend_->staticFloor, bounds.m_aabbMin.y());
        }
    }
    s.bound = true;
}

void PhysicsWorld::Unbind(Collider& c) {
    Collider::State& s = *c.state_;
    // Kept before the zero that forces a rebuild, because the spare shape is stored under the
    // settings it was built with.
    const std::uint64_t settings = s.settings;
    s.settings = 0;
    if (s.bound) {
        ForgetPairs(c);
        if (s.asChild) {
            Rigidbody& body = *s.body;
            Rigidbody::State& b = *body.state_;
            const auto it = std::find(b.children.begin(), b.children.end(), &c);
            const int index = static_cast<int>(it - b.children.begin());
            // Child indices shift: contacts cached against the old ones must go.
            if (b.inBullet) {
                backend_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.native->body->getBroadphaseHandle(),
                                                                            &backend_->dispatcher);
            }
            // Bullet moves the last child into the freed slot; the list follows.
            b.native->compound->removeChildShapeByIndex(index);
            // Taking the first of A, B, C leaves C, B in both lists.
            b.children[index] = b.children.back();
            b.children.pop_back();
            b.native->compound->recalculateLocalAabb();
            b.shapeDirty = true;
        } else {
            backend_->world.removeCollisionObject(s.native->standalone.get());
            if (s.body) std::erase(s.body->state_->parts, &c);
        }
    }
    if (s.native && !c.IsConvex()) {
        // The spare keeps only the shape; Bind makes a new collision object for it. A convex shape
        // is freed instead, which has to wait until the compound or the world has let go of it
        // above.
        s.native->standalone.reset();
        s.spare = std::move(s.native);
        s.spareSettings = settings;
        s.spareScale = s.scale;
    }
    s.native.reset();
    s.bound = false;
    s.body = nullptr;
}

// Needs a bound collider. A separate object is simply placed and its bounds refreshed; a child is
// moved inside the compound only if its pose relative to the body has really changed.
void PhysicsWorld::UpdatePose(Collider& c) {
    Collider::State& s = *c.state_;
    const Vector3 position = c.ShapePosition();
    const Quaternion rotation = c.ShapeRotation();
    if (!s.asChild) {
        s.native->standalone->setWorldTransform(ToBt(position, rotation));
        backend_->world.updateSingleAabb(s.native->standalone.get());
        return;
    }
    Rigidbody& body = *s.body;
    Rigidbody::State& b = *body.state_;
    const Vector3 origin = body.transform()->position();
    const Quaternion inverse = Quaternion::Inverse(body.transform()->rotation());
    const Vector3 local = inverse * (position - origin);
    const Quaternion localRotation = inverse * rotation;
    // The body's own moves leave the relative pose alone up to rounding, which grows with the distance from
    // the world's origin: 5 km out a float position is good to half a millimetre.
    const float slack = 1e-5f + 4.0f * std::numeric_limits<float>::epsilon() *
                                    Mathf::Max(origin.magnitude(), position.magnitude());
    const Quaternion& q = s.localRotation;
    const Quaternion& p = localRotation;
    const float same = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z) +
                       (q.w - p.w) * (q.w - p.w);
    // A quaternion and its negative are the same rotation, so the nearer of the two distances
    // counts.
    const float flipped = (q.x + p.x) * (q.x + p.x) + (q.y + p.y) * (q.y + p.y) + (q.z + p.z) * (q.z + p.z) +
                          (q.w + p.w) * (q.w + p.w);
    // The stored pose is left as it was, so small real moves add up against it until they pass the
    // slack.
    if ((local - s.localPosition).sqrMagnitude() < slack * slack && Mathf::Min(same, flipped) < 1e-10f) return;
    s.localPosition = local;
    s.localRotation = localRotation;
    const auto it = std::find(b.children.begin(), b.children.end(), &c);
    b.native->compound->updateChildTransform(static_cast<int>(it - b.children.begin()),
                                     ToBt(s.localPosition - b.center, s.localRotation));
    // The centre of mass and the inertia depend on where the children sit.
    b.shapeDirty = true;
}

// Bullet filters a pair when it is made, so the object is taken out and put back to have its pairs
// made afresh. A child has no entry of its own: the whole body goes, and its joints are made again
// by SyncJoint.
void PhysicsWorld::Refilter(Collider& c) {
    Collider::State& s = *c.state_;
    s.layer = LayerOf(c);
    if (s.asChild) {
        RemoveBodyFromWorld(*s.body);
        AddBodyToWorld(*s.body);
    } else {
        backend_->world.removeCollisionObject(s.native->standalone.get());
        backend_->world.addCollisionObject(s.native->standalone.get());
    }
}

// A forgotten touch gives no Exit event, and if the collider is bound again and still touches,
// that counts as a new Enter.
void PhysicsWorld::ForgetPairs(const Collider& c) {
    const int id = c.GetInstanceID();
    std::erase_if(touching_, [id](const Touch& t) { return t.key.a == id || t.key.b == id; });
}

// Rebuilds all that depends on the body's children, mass, kinematic state and constraints. The
// centre comes first, since child placement, inertia and the final pose are all measured from it.
void PhysicsWorld::UpdateMassProperties(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    btRigidBody& rb = *s.native->body;
    btCompoundShape& compound = *s.native->compound;

    // Centre of mass: as set, or the volume-weighted centre of the solid colliders.
    Vector3 center = s.setCenter;
    std::vector<float> volumes;
    float total = 0.0f;
    for (Collider* c : s.children) {
        volumes.push_back(c->Volume(c->state_->scale));
        total += volumes.back();
    }
    if (!s.hasCenterOfMass) {
        center = Vector3::zero();
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            // Volumes 3 and 1 at x = 0 and x = 4 get shares of 0.75 and 0.25, so the centre is at
            // x = 1. With no volume at all the children share equally.
            const float share = total > 0.0f ? volumes[i] / total : 1.0f / static_cast<float>(s.children.size());
            center += s.children[i]->state_->localPosition * share;
        }
    }
    s.center = center;
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const Collider::State& cs = *s.children[i]->state_;
        // The false puts off the bounds, which are worked out once after the loop.
        compound.updateChildTransform(static_cast<int>(i), ToBt(cs.localPosition - center, cs.localRotation),
                                         false);
    }
    compound.recalculateLocalAabb();

    // Inertia about the centre in the body's axes: each child's own (rotated, diagonal kept) plus its offset.
    const float mass = Mathf::Max(body.mass, 1e-7f);
    Vector3 inertia;
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const Collider::State& cs = *s.children[i]->state_;
        const float share = total > 0.0f ? volumes[i] / total : 1.0f / static_cast<float>(s.children.size());
        btVector3 own;
        cs.native->shape->calculateLocalInertia(mass * share, own);
        const btMatrix3x3 r(ToBt(cs.localRotation));
        const Vector3 d = cs.localPosition - center;
        for (int k = 0; k < 3; ++k) {
            float rotated = 0.0f;
            // The diagonal of the turned inertia: a quarter turn about z swaps the x and y values.
            for (int j = 0; j < 3; ++j) rotated += r[k][j] * r[k][j] * own[j];
            // The parallel axis rule: a share of 3 kg offset by 2 m along x adds nothing about x
            // and 12 about y and z.
            inertia[k] += rotated + mass * share * (d.sqrMagnitude() - d[k] * d[k]);
        }
    }
    // A zero inertia would stop torque from turning a body that has no solid colliders.
    if (s.children.empty()) inertia = Vector3::one() * (0.1f * mass);

    const bool kinematicChanged = body.kinematic_ != s.builtKinematic;
    btCollisionShape* shape = s.children.empty() ? static_cast<btCollisionShape*>(&backend_->placeholder)
                                                 : static_cast<btCollisionShape*>(&compound);
    // Bullet sorts a body into dynamic or not when it is added, and its cached contacts belong to
    // the old shape, so either change takes it out until the new state is complete.
    const bool readd = s.inBullet && (kinematicChanged || rb.getCollisionShape() != shape);
    if (readd) RemoveBodyFromWorld(body);
    rb.setCollisionShape(shape);

    const int typeFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic_) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        // Setting zero mass also makes Bullet raise the static flag, so the flags are written
        // after it.
        rb.setCollisionFlags((rb.getCollisionFlags() & ~typeFlags) | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setMassProps(mass, ToBt(inertia));
        rb.setCollisionFlags(rb.getCollisionFlags() & ~typeFlags);
        // Rotation freezes act about the body's own axes: no inertia-weighted change about a frozen axis.
        const RigidbodyConstraints f = body.constraints;
        btVector3 inverse = rb.getInvInertiaDiagLocal();
        if (HasFlag(f, RigidbodyConstraints::FreezeRotationX)) inverse.setX(0);
        if (HasFlag(f, RigidbodyConstraints::FreezeRotationY)) inverse.setY(0);
        if (HasFlag(f, RigidbodyConstraints::FreezeRotationZ)) inverse.setZ(0);
        // Must follow setMassProps, which overwrites the inverse inertia. A zero here means that
        // no torque turns the body about that axis, and SleepResting skips such an axis.
        rb.setInvInertiaDiagLocal(inverse);
        // Bullet's implicit gyroscopic term inverts the local inertia: with an axis frozen (no inertia about it)
        // it turns out garbage, and a body frozen about its forward axis rolls over instead.
        const bool frozen = HasFlag(f, RigidbodyConstraints::FreezeRotationX) || HasFlag(f, RigidbodyConstraints::FreezeRotationY) ||
                            HasFlag(f, RigidbodyConstraints::FreezeRotationZ);
        rb.setFlags(frozen ? rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY
                           : rb.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        // Position freezes act along the world axes.
        rb.setLinearFactor(btVector3(HasFlag(f, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                     HasFlag(f, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                     HasFlag(f, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        // Only the forced call leaves DISABLE_DEACTIVATION; the plain setter ignores a body in
        // that state.
        if (kinematicChanged || rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    rb.updateInertiaTensor();

    // Fast bodies sweep a sphere against thin geometry (the road) between steps.
    if (!s.children.empty()) {
        btVector3 lo, hi;
        compound.getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float smallest = std::min({size.x(), size.y(), size.z()});
        // A body 1 m across its thinnest side is swept with a sphere of 0.25 m radius once it
        // moves more than 0.5 m in a step. A threshold of zero turns sweeping off.
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.25f);
    } else {
        rb.setCcdMotionThreshold(0.0f);
    }

    if (readd) AddBodyToWorld(body);
    s.builtMass = body.mass;
    s.builtKinematic = body.kinematic_;
    s.builtConstraints = body.constraints;
    s.shapeDirty = false;
    // Bullet's pose is that of the centre of mass, so a new centre needs a new pose even if the
    // transform has not moved.
    Teleport(body);
}

// Puts the transform's pose into Bullet, the reverse of WriteBack. An unrotated body at y = 1 with
// its centre at 0.5 is placed at 1.5, and WriteBack takes the 0.5 off again. Being moved also ends
// a fallen body's sleep and restarts its rest time.
void PhysicsWorld::Teleport(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    const Transform& t = *body.transform();
    const Quaternion rotation = t.rotation();
    const btTransform pose = ToBt(t.position() + rotation * s.center, rotation);
    btRigidBody& rb = *s.native->body;
    rb.setCenterOfMassTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one; with both the same, a jump gives it none.
    rb.setInterpolationWorldTransform(pose);
    if (s.inBullet) backend_->world.updateSingleAabb(&rb);
    s.fallen = false;
    s.restTime = 0.0f;
    if (!body.kinematic_) rb.activate(true);
    s.seenStamp = t.changeStamp();
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (s.inBullet) return;
    btRigidBody& rb = *s.native->body;
    rb.setUserIndex(Backend::kBodyObject);
    rb.setUserPointer(&body);
    backend_->world.addRigidBody(&rb);
    // Adding a body gives it the world's gravity, so this comes after. Gravity is applied through
    // QueuedLinearChange instead, and would otherwise count twice.
    rb.setGravity(btVector3(0, 0, 0));
    s.inBullet = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (!s.inBullet) return;
    // Bullet keeps constraints apart from bodies: a joint on this body has to go first (it is made again).
    for (FixedJoint* j : joints_) {
        // RemoveConstraint leaves the joint in the list, so the loop can go on, and the next
        // SyncJoint makes the constraint again.
        if (j->state_->self == &body || j->state_->other == &body) RemoveConstraint(*j);
    }
    backend_->world.removeRigidBody(s.native->body.get());
    s.inBullet = false;
}

// Moves the wheel to its present owner's list. Step simulates wheels through those lists, so one
// without an owner is not simulated.
void PhysicsWorld::SyncWheel(WheelCollider& wheel) {
    WheelCollider::State& s = *wheel.state_;
    if (s.ownerEpoch == ownerEpoch_) return;
    s.ownerEpoch = ownerEpoch_;
    Rigidbody* owner = OwnerOf(wheel);
    // An unchanged owner keeps the wheel's place in the list.
    if (owner == s.body) return;
    if (s.body) std::erase(s.body->state_->wheels, &wheel);
    s.body = owner;
    if (owner) owner->state_->wheels.push_back(&wheel);
}

void PhysicsWorld::SyncJoint(FixedJoint& joint) {
    FixedJoint::State& s = *joint.state_;
    // A body leaving Bullet takes its joints' constraints with it: one still there holds the same bodies.
    if (s.broken || (s.native && joint.connectedBody.get() == s.other && joint.enableCollision == s.collisionBuilt)) {
        return;
    }
    Rigidbody* self = joint.GetComponent<Rigidbody>();
    if (self && !self->state_->inBullet) self = nullptr;
    Rigidbody* other = joint.connectedBody.get();
    const bool otherReady = !other || other->state_->inBullet;
    if (s.native && (s.self != self || s.other != other || s.collisionBuilt != joint.enableCollision)) {
        RemoveConstraint(joint);
    }
    // A joint whose bodies are not ready stays without a constraint and is tried again at each
    // sync. No connected body means it is fixed to the world.
    if (s.native || !self || !otherReady || self == other) return;
    // The anchor is the body's origin (its centre of mass may lie elsewhere); the pose the two have now holds.
    const btTransform inA(btQuaternion::getIdentity(), ToBt(-self->state_->center));
    btRigidBody& rbA = *self->state_->native->body;
    const btTransform anchor = rbA.getWorldTransform() * inA;
    btRigidBody& rbB = other ? *other->state_->native->body : btTypedConstraint::getFixedBody();
    // The same anchor seen from the other body, so the constraint starts with no error and does
    // not pull the two together.
    const btTransform inB = rbB.getWorldTransform().inverse() * anchor;
    s.native.reset(new detail::BackendJoint);
    s.native->constraint = std::make_unique<btFixedConstraint>(rbA, rbB, inA, inB);
    // Bullet writes the force and torque of each step here, and StepJoints compares them with the
    // breaking limits.
    s.native->constraint->setJointFeedback(&s.native->feedback);
    s.native->constraint->enableFeedback(true);
    // Bullet's flag says whether to disable collisions between the two bodies, hence the negation.
    backend_->world.addConstraint(s.native->constraint.get(), !joint.enableCollision);
    s.self = self;
    s.other = other;
    s.collisionBuilt = joint.enableCollision;
}

void PhysicsWorld::RemoveConstraint(FixedJoint& joint) {
    FixedJoint::State& s = *joint.state_;
    if (!s.native) return;
    // The world holds a plain pointer to the constraint, so it is taken out before the constraint
    // is freed.
    backend_->world.removeConstraint(s.native->constraint.get());
    s.native.reset();
    s.self = nullptr;
    s.other = nullptr;
}

}  // namespace engine
