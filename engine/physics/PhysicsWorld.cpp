/*
 * Keeps a Bullet world in step with the engine's components, runs the fixed step and turns
 * Bullet's contacts into enter, stay and exit callbacks. Add and Remove register components;
 * SyncAll then compares change stamps and settings with what was last built and rebuilds what
 * differs, colliders first, then bodies, wheels and joints, since later passes use what earlier
 * ones made. Step syncs, integrates forces, lets Bullet solve, writes poses back and queues
 * events, which DeliverCallbacks sends in its own phase. Queries read the same Bullet objects, so
 * they are as fresh as the last sync.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

// User index of a Bullet object: what its user pointer is.
enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

// Given to standalone objects in Bind. Bullet by default multiplies the coefficients of the two
// sides, so two objects at 0.6 meet with 0.36.
constexpr float kFriction = 0.6f;

Rigidbody* BodyOf(const btCollisionObject* object) {
    return object->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object->getUserPointer()) : nullptr;
}

Collider* StandaloneOf(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

int LayerOf(const Collider& collider) { return collider.gameObject()->layer; }

// Per child shape pair inside compound collisions: the layer matrix between the two colliders.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    // Bind stores the collider in its shape's user pointer. The broadphase filter cannot settle
    // this for a body, whose single proxy may hold children on different layers, so the question
    // is asked again per child. A shape without a collider is let through.
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    return !ca || !cb || !Physics::GetIgnoreLayerCollision(LayerOf(*ca), LayerOf(*cb));
}

}  // namespace

// ---- Bullet callbacks ---------------------------------------------------------------------------------------

struct PhysicsWorld::Filter : btOverlapFilterCallback {
    // Bullet asks this when two bounding boxes begin to overlap and then keeps the pair. A later
    // change of layer or matrix is therefore not noticed until the object is taken out and added
    // again, which is what Refilter does.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return PairAllowed(*static_cast<const btCollisionObject*>(a->m_clientObject),
                           *static_cast<const btCollisionObject*>(b->m_clientObject));
    }
};

// What a query accepts: layer mask, triggers, an ignored body, and for wheels the layer matrix.
struct QueryRules {
    int layerMask = Physics::AllLayers;
    bool hitTriggers = true;
    const Rigidbody* ignore = nullptr;
    // A negative value leaves the layer matrix out of the decision, as ordinary queries want;
    // WheelRay puts the wheel's layer here.
    int matrixLayer = -1;
};

struct PhysicsWorld::RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(QueryRules rules, btVector3 from, btVector3 to, bool all)
        : rules(rules), from(from), to(to), all(all) {}

    bool Accepts(const Collider& c) const {
        // The body and the trigger flag come from the state recorded at the last sync, while the
        // layer is read from the object itself.
        const Collider::State& s = *c.state_;
        if (rules.ignore && s.body == rules.ignore) return false;
        if (s.trigger && !rules.hitTriggers) return false;
        const int layer = LayerOf(c);
        // Brings the layer's bit down to position 0. With DefaultRaycastLayers, which is ~4, layer
        // 2 finds a 0 there and is refused, while layer 3 finds a 1.
        if (((rules.layerMask >> layer) & 1) == 0) return false;
        return rules.matrixLayer < 0 || !Physics::GetIgnoreLayerCollision(rules.matrixLayer, layer);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // One proxy stands for all the solid colliders of a body, so the body passes here as a
        // whole and addSingleResult judges the child that was hit. A body without children wears
        // only the placeholder sphere, which must not be hit.
        if (const Rigidbody* body = BodyOf(object)) return body != rules.ignore && !body->state_->children.empty();
        const Collider* c = StandaloneOf(object);
        return c && Accepts(*c);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Compound children arrive with shape part -1 and their child index as the triangle index.
        const int child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1
                              ? r.m_localShapeInfo->m_triangleIndex
                              : 0;
        Collider* c = Resolve(r.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray its full reach, so a refused collider
        // does not hide what lies behind it.
        if (!c || !Accepts(*c)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal).normalized();
        // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray of 40 gives a distance of
        // 10.
        hit.distance = r.m_hitFraction * (to - from).length();
        hit.collider = c;
        // In this mode the ray is never shortened, otherwise Bullet would skip the farther
        // colliders. A mesh can report several triangles, so one entry per collider is kept and
        // replaced when a nearer hit arrives.
        if (all) {
            auto same = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
            if (same == hits.end()) {
                hits.push_back(hit);
            } else if (hit.distance < same->distance) {
                *same = hit;
            }
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // Shortening the ray lets Bullet skip whatever starts beyond this hit. The list holds one
        // entry at most, the nearest so far.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }

    QueryRules rules;
    btVector3 from, to;
    bool all;
    std::vector<RaycastHit> hits;
};

struct PhysicsWorld::OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(QueryRules rules, const btCollisionObject* query) : rays(rules, {}, {}, true), query(query) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return rays.needsCollision(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet also reports points where the shapes are close but still apart, with a positive
        // distance. A distance of exactly 0 counts as touching.
        if (point.getDistance() > 0.0f) return 0.0f;
        // The query object can arrive on either side, so the collider and its child index are both
        // taken from the side that is not the query. Several points on one collider still add it
        // once.
        const bool queryFirst = a->getCollisionObject() == query;
        Collider* c = Resolve((queryFirst ? b : a)->getCollisionObject(), queryFirst ? indexB : indexA);
        if (c && rays.Accepts(*c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0.0f;
    }

    RayCollector rays;  // for its acceptance rules
    const btCollisionObject* query;
    std::vector<Collider*> found;
};

struct PhysicsWorld::Pair {
    // Events wait between the step and their delivery, and a collider may be destroyed meanwhile;
    // DeliverCallbacks tests these references for null before it uses them.
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // as a sees them: normals toward a, impulses on a
    Vector3 relativeVelocity;            // of b relative to a
    Vector3 impulse;                     // on a
};

struct PhysicsWorld::Event {
    // The order matters: DeliverCallbacks uses the value as an index into its arrays of callback
    // names.
    enum Kind { Enter, Stay, Exit } kind;
    Pair pair;
};

// ---- set-up -------------------------------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// The Bullet world keeps plain pointers to the configuration, dispatcher, broadphase and solver,
// so they must exist before it and outlive it.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      filter_(std::make_unique<Filter>()),
      placeholder_(std::make_unique<btSphereShape>(0.01f)) {
    // Gravity, damping and forces are integrated here, before Bullet's step.
    world_->setGravity(btVector3(0, 0, 0));
    // Bullet now refreshes the bounding boxes of active objects only. Code here that moves an
    // object by hand therefore calls updateSingleAabb; without it the object would still be looked
    // for in its old place.
    world_->setForceUpdateAllAabbs(false);
    // With this callback set, Bullet asks it instead of comparing collision groups and masks, so
    // the default groups given when objects are added do not decide the pairs.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // These two hooks are globals of the Bullet library, not members of this world: they act on
    // every compound collision in the process.
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;

    Runtime::AddHook(FramePhase::Physics, [] { Get().Step(Time::fixedDeltaTime()); });
    Runtime::AddHook(FramePhase::PhysicsCallbacks, [] { Get().DeliverCallbacks(); }, -1);
    Runtime::OnReset([] {
        Get().Clear();
        Physics::ResetSettings();
    });
}

PhysicsWorld::~PhysicsWorld() = default;

// Components remove themselves when freed, so what is left is only the step's bookkeeping.
void PhysicsWorld::Clear() {
    // Pairs are dropped without an Exit event, and events not yet delivered are lost. The changed
    // flag makes the next Sync run in full.
    pairs_.clear();
    pairOrder_.clear();
    events_.clear();
    refilterAll_ = false;
    membersChanged_ = true;
}

Rigidbody* PhysicsWorld::OwnerOf(const Component& component) {
    // The search starts at the component's own object and climbs, so the nearest body wins. A body
    // that is not in the world is passed over, and the collider then belongs to the next one
    // above, or to none and is static.
    for (const Transform* t = component.transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject()->components()) {
            auto* body = ComponentCast<Rigidbody>(c);
            if (body && body->state_->inWorld) return body;
        }
    }
    return nullptr;
}

Collider* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) {
    if (Collider* c = StandaloneOf(object)) return c;
    const Rigidbody* body = BodyOf(object);
    if (!body) return nullptr;
    const std::vector<Collider*>& children = body->state_->children;
    // The index is Bullet's child index in the compound, so this works only while `children` has
    // the same order as the compound; Bind and Unbind change both together. An index outside the
    // list gives null, which callers skip.
    return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex] : nullptr;
}

bool PhysicsWorld::PairAllowed(const btCollisionObject& a, const btCollisionObject& b) {
    struct Side {
        const Rigidbody* body = nullptr;
        const Collider* single = nullptr;
        bool dynamic = false;
        bool trigger = false;
    };
    auto describe = [](const btCollisionObject& o, Side& side) {
        if (const Rigidbody* body = BodyOf(&o)) {
            side.body = body;
            side.dynamic = !body->isKinematic();
            // A body without solid colliders collides with nothing, although the placeholder
            // sphere gives it a bounding box.
            return !body->state_->children.empty();
        }
        side.single = StandaloneOf(&o);
        if (!side.single) return false;
        side.body = side.single->state_->body;
        side.trigger = side.single->state_->trigger;
        return true;
    };
    Side sa, sb;
    if (!describe(a, sa) || !describe(b, sb)) return false;
    // Keeps a body's own mesh and trigger parts away from its solid children. Two colliders
    // without a body both have null here and are refused by the same test.
    if (sa.body == sb.body) return false;  // also: two static colliders
    // Solid pairs need a dynamic body on one side to be worth solving; triggers are reported even
    // between things that do not move by physics. A standalone part never counts as dynamic, so a
    // mesh on a dynamic body meets other dynamic bodies but not the static ground.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    // The matrix is applied here only if both sides are single colliders. Once a body's compound
    // is involved, ChildShapesMeet applies it child by child.
    return !sa.single || !sb.single || !Physics::GetIgnoreLayerCollision(LayerOf(*sa.single), LayerOf(*sb.single));
}

// ---- registration -------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (s.inWorld) return;
    s.inWorld = true;
    membersChanged_ = true;
    s.shapeDirty = true;
    s.seenStamp = 0;
    bodies_.push_back(&body);
    // A new body can take over colliders below it that have not moved themselves. Raising the
    // epoch makes SyncCollider look up their owner again.
    ++ownerEpoch_;
    // Bullet needs a shape to give the body a bounding box. The placeholder serves until the next
    // sync has bound the colliders and UpdateMassProperties puts the compound in its place.
    s.body->setCollisionShape(placeholder_.get());
    AddBodyToWorld(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (!s.inWorld) return;
    // The loops run over copies because Unbind takes the collider out of the very list. Unbinding
    // also zeroes its settings, so the next sync binds it anew, to a body farther up or as a
    // static collider.
    for (Collider* c : std::vector<Collider*>(s.children)) Unbind(*c);
    for (Collider* c : std::vector<Collider*>(s.parts)) Unbind(*c);
    for (WheelCollider* w : s.wheels) w->state_->body = nullptr;
    s.wheels.clear();
    RemoveBodyFromWorld(body);
    s.inWorld = false;
    membersChanged_ = true;
    std::erase(bodies_, &body);
    ++ownerEpoch_;
}

void PhysicsWorld::Add(Collider& collider) {
    Collider::State& s = *collider.state_;
    if (s.inWorld) return;
    s.inWorld = true;
    membersChanged_ = true;
    // Zero means not built, so the next sync looks up the owner and the scale and builds the
    // shape.
    s.settings = 0;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    Collider::State& s = *collider.state_;
    if (!s.inWorld) return;
    Unbind(collider);
    s.inWorld = false;
    membersChanged_ = true;
    std::erase(colliders_, &collider);
}

void PhysicsWorld::Add(WheelCollider& wheel) {
    if (wheel.state_->inWorld) return;
    wheel.state_->inWorld = true;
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

// ---- keeping Bullet in step with the components --------------------------------------------------------------

void PhysicsWorld::Sync() {
    // One global stamp shows whether a transform has changed since the last sync, so a run of
    // queries with nothing moved costs one comparison each. Fields such as isTrigger are not part
    // of this test; SyncAll compares them.
    if (!membersChanged_ && Transform::lastChangeStamp() == syncedTransforms_) return;
    SyncAll();
}

void PhysicsWorld::SyncAll() {
    if (refilterAll_) {
        refilterAll_ = false;
        for (Collider* c : colliders_) {
            // A collider that is not bound has no Bullet object yet, and is filtered when Bind
            // adds it.
            if (c->state_->bound) Refilter(*c);
        }
    }
    // Binding marks the owner's shape dirty, and SyncBody uses that mark in the same pass to renew
    // the centre of mass. Joints come last, because their anchor depends on that centre and
    // because re-adding a body removes its joints.
    for (Collider* c : colliders_) SyncCollider(*c);
    for (Rigidbody* b : bodies_) SyncBody(*b);
    for (WheelCollider* w : wheels_) SyncWheel(*w);
    for (FixedJoint* j : joints_) SyncJoint(*j);
    syncedTransforms_ = Transform::lastChangeStamp();
    membersChanged_ = false;
}

void PhysicsWorld::SyncCollider(Collider& c) {
    Collider::State& s = *c.state_;
    const std::uint64_t stamp = c.transform()->changeStamp();
    const bool moved = stamp != s.seenStamp;
    const bool ownerStale = moved || s.ownerEpoch != ownerEpoch_ || s.settings == 0;
    const std::uint64_t settings = c.ShapeSettingsHash() | 1;  // never 0, which means "not built"
    if (ownerStale || c.isTrigger != s.trigger || settings != s.settings) {
        // The climb to the owner is made only if the collider moved, the set of bodies changed or
        // nothing is built; otherwise the recorded body still holds.
        Rigidbody* owner = ownerStale ? OwnerOf(c) : s.body;
        const Vector3 scale = moved || s.settings == 0 ? c.transform()->lossyScale() : s.scale;
        const bool asChild = owner && !c.isTrigger && c.IsConvex();
        // Anything baked into the shape or into where it hangs calls for a rebuild: settings,
        // owner, child or standalone, trigger flag, scale. A plain move only updates the pose,
        // which keeps the contacts already tracked for the collider.
        if (settings != s.settings || owner != s.body || asChild != s.asChild || c.isTrigger != s.trigger ||
            !(scale == s.scale)) {
            Unbind(c);
            Bind(c, owner, scale);
            // Stored after Unbind, which zeroes it. It is stored even if BuildShape gave no shape,
            // so an empty collider is not built again at each sync while nothing about it changes.
            s.settings = settings;
        } else if (moved && s.bound) {
            UpdatePose(c);
        }
        s.seenStamp = stamp;
        s.ownerEpoch = ownerEpoch_;
    }
    // A layer change leaves no mark in the transform's stamp or the settings hash, so it is
    // compared at each sync.
    if (s.bound && LayerOf(c) != s.layer) Refilter(c);
}

void PhysicsWorld::Bind(Collider& c, Rigidbody* owner, Vector3 scale) {
    Collider::State& s = *c.state_;
    s.body = owner;
    // Solid convex colliders become children of the body's compound and share its mass and motion.
    // Triggers and meshes get an object of their own even on a body.
    s.asChild = owner && !c.isTrigger && c.IsConvex();
    s.trigger = c.isTrigger;
    s.scale = scale;
    s.layer = LayerOf(c);
    s.shape = c.BuildShape(scale);
    if (!s.shape) {
        // Without a shape the collider must not look attached: `bound` stays false and no list of
        // the body names it.
        s.body = nullptr;
        return;
    }
    s.shape->setUserPointer(&c);
    const Vector3 position = c.ShapePosition();
    const Quaternion rotation = c.ShapeRotation();
    if (s.asChild) {
        Rigidbody::State& b = *owner->state_;
        const Quaternion inverse = Quaternion::Inverse(owner->transform()->rotation());
        // The pose is kept relative to the body's origin, while Bullet's compound is centred on
        // the centre of mass. With an unrotated body at height 1 and a shape at height 1.5,
        // localPosition is 0.5 up; if the centre lies 0.2 up, the child goes to 0.3.
        s.localPosition = inverse * (position - owner->transform()->position());
        s.localRotation = inverse * rotation;
        b.compound->addChildShape(ToBt(s.localPosition - b.center, s.localRotation), s.shape.get());
        // Appended just as Bullet appends the child shape, which keeps the two orders equal for
        // Resolve.
        b.children.push_back(&c);
        b.shapeDirty = true;
    } else {
        s.standalone = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *s.standalone;
        o.setCollisionShape(s.shape.get());
        o.setUserIndex(kColliderObject);
        o.setUserPointer(&c);
        // Static for Bullet even on a moving body: the engine places it through UpdatePose. A
        // trigger still produces contacts, which CollectContacts reads, but the solver does not
        // act on them.
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                            (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o.setFriction(kFriction);
        // Must precede addCollisionObject, which takes the object's first bounding box from this
        // pose.
        o.setWorldTransform(ToBt(position, rotation));
        world_->addCollisionObject(&o);
        if (owner) owner->state_->parts.push_back(&c);
    }
    s.bound = true;
}

void PhysicsWorld::Unbind(Collider& c) {
    Collider::State& s = *c.state_;
    s.settings = 0;
    if (s.bound) {
        // Pairs end here without an Exit event. A collider that is rebuilt while it touches
        // another is therefore reported with Enter again after the next step.
        ForgetPairs(c);
        if (s.asChild) {
            Rigidbody& body = *s.body;
            Rigidbody::State& b = *body.state_;
            const auto it = std::find(b.children.begin(), b.children.end(), &c);
            const int index = static_cast<int>(it - b.children.begin());
            // Child indices shift: contacts cached against the old ones must go.
            if (b.inBullet) {
                broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                            dispatcher_.get());
            }
            // Bullet moves the last child into the freed slot; the list follows.
            b.compound->removeChildShapeByIndex(index);
            // Of A, B, C, D with B removed, both lists become A, D, C. Erasing in order here would
            // give A, C, D, and hits on D would be credited to C.
            b.children[index] = b.children.back();
            b.children.pop_back();
            b.compound->recalculateLocalAabb();
            b.shapeDirty = true;
        } else {
            // Bullet holds plain pointers: the object leaves the world before it is freed, and the
            // shape is freed last, after the compound or the object has let go of it.
            world_->removeCollisionObject(s.standalone.get());
            s.standalone.reset();
            if (s.body) std::erase(s.body->state_->parts, &c);
        }
    }
    s.shape.reset();
    s.bound = false;
    s.body = nullptr;
}

void PhysicsWorld::UpdatePose(Collider& c) {
    Collider::State& s = *c.state_;
    const Vector3 position = c.ShapePosition();
    const Quaternion rotation = c.ShapeRotation();
    if (!s.asChild) {
        s.standalone->setWorldTransform(ToBt(position, rotation));
        // The object is static to Bullet, which does not refresh its bounding box by itself.
        world_->updateSingleAabb(s.standalone.get());
        return;
    }
    Rigidbody& body = *s.body;
    Rigidbody::State& b = *body.state_;
    const Quaternion inverse = Quaternion::Inverse(body.transform()->rotation());
    const Vector3 local = inverse * (position - body.transform()->position());
    const Quaternion localRotation = inverse * rotation;
    // The body's own moves leave the relative pose alone up to rounding.
    const Quaternion& q = s.localRotation;
    const Quaternion& p = localRotation;
    // A quaternion and its negative are the same rotation, so both the difference and the sum are
    // measured. For (0,0,0,1) and (0,0,0,-1) `same` is 4 but `flipped` is 0, which counts as
    // unchanged.
    const float same = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z) +
                       (q.w - p.w) * (q.w - p.w);
    const float flipped = (q.x + p.x) * (q.x + p.x) + (q.y + p.y) * (q.y + p.y) + (q.z + p.z) * (q.z + p.z) +
                          (q.w + p.w) * (q.w + p.w);
    // The limits are squares, so a shift below 0.00001 units is ignored. Otherwise rounding alone
    // would mark the shape dirty whenever the body moves, and its mass and inertia would be
    // computed again each time.
    if ((local - s.localPosition).sqrMagnitude() < 1e-10f && Mathf::Min(same, flipped) < 1e-10f) return;
    s.localPosition = local;
    s.localRotation = localRotation;
    const auto it = std::find(b.children.begin(), b.children.end(), &c);
    b.compound->updateChildTransform(static_cast<int>(it - b.children.begin()),
                                     ToBt(s.localPosition - b.center, s.localRotation));
    // The child was placed with the old centre of mass; SyncBody now works out a new one and
    // places the children again.
    b.shapeDirty = true;
}

void PhysicsWorld::Refilter(Collider& c) {
    Collider::State& s = *c.state_;
    s.layer = LayerOf(c);
    // Removing and adding gives the object a new proxy, so the pair filter is asked afresh. For a
    // child that means the whole body, whose joints are dropped on the way and made again by
    // SyncJoint later in the same sync.
    if (s.asChild) {
        RemoveBodyFromWorld(*s.body);
        AddBodyToWorld(*s.body);
    } else {
        world_->removeCollisionObject(s.standalone.get());
        world_->addCollisionObject(s.standalone.get());
    }
}

void PhysicsWorld::ForgetPairs(const Collider& c) {
    // The order list and the map must lose the same keys: CollectContacts looks up each key of
    // pairOrder_ in pairs_ and dereferences the result, so a key left in one alone would give a
    // null pointer.
    const int id = c.GetInstanceID();
    std::erase_if(pairOrder_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    std::erase_if(pairs_, [id](const auto& entry) { return entry.first.a == id || entry.first.b == id; });
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (s.shapeDirty || body.mass != s.builtMass || body.kinematic_ != s.builtKinematic ||
        body.constraints != s.builtConstraints) {
        UpdateMassProperties(body);
    }
    // UpdateMassProperties ends in Teleport, which records the stamp, so a body handled above is
    // not placed twice.
    if (body.transform()->changeStamp() != s.seenStamp) Teleport(body);
}

void PhysicsWorld::UpdateMassProperties(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    btRigidBody& rb = *s.body;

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
            // Volumes 1 and 3 at x = 0 and x = 4 give shares of 0.25 and 0.75 and a centre at x =
            // 3. If no child reports a volume, the shares are equal, which avoids dividing by
            // zero.
            const float share = total > 0.0f ? volumes[i] / total : 1.0f / static_cast<float>(s.children.size());
            center += s.children[i]->state_->localPosition * share;
        }
    }
    s.center = center;
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const Collider::State& cs = *s.children[i]->state_;
        // Passing false puts off the compound's bounding box, which is computed once after the
        // loop instead of once per child.
        s.compound->updateChildTransform(static_cast<int>(i), ToBt(cs.localPosition - center, cs.localRotation),
                                         false);
    }
    s.compound->recalculateLocalAabb();

    // Inertia about the centre in the body's axes: each child's own (rotated, diagonal kept) plus its offset.
    const float mass = Mathf::Max(body.mass, 1e-7f);
    Vector3 inertia;
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        const Collider::State& cs = *s.children[i]->state_;
        const float share = total > 0.0f ? volumes[i] / total : 1.0f / static_cast<float>(s.children.size());
        btVector3 own;
        cs.shape->calculateLocalInertia(mass * share, own);
        const btMatrix3x3 r(ToBt(cs.localRotation));
        const Vector3 d = cs.localPosition - center;
        for (int k = 0; k < 3; ++k) {
            float rotated = 0.0f;
            // This is the diagonal of R * diag(own) * R transposed: a quarter turn about z swaps
            // the child's x and y inertia.
            for (int j = 0; j < 3; ++j) rotated += r[k][j] * r[k][j] * own[j];
            // The parallel axis theorem: the offset counts by its squared distance from axis k. A
            // share of mass 2 at d = (3, 0, 0) adds nothing about x and 2 * 9 = 18 about y and z.
            inertia[k] += rotated + mass * share * (d.sqrMagnitude() - d[k] * d[k]);
        }
    }
    // With no child to take inertia from, the sum is zero, and Bullet turns a zero inertia into a
    // zero inverse, so torques would do nothing.
    if (s.children.empty()) inertia = Vector3::one() * (0.1f * mass);

    const bool kinematicChanged = body.kinematic_ != s.builtKinematic;
    btCollisionShape* shape = s.children.empty() ? static_cast<btCollisionShape*>(placeholder_.get())
                                                 : static_cast<btCollisionShape*>(s.compound.get());
    // The pair filter depends on whether the body is kinematic and has children, and Bullet picks
    // a pair's algorithm by shape type. Pairs found under the old state must go, hence the removal
    // before the change and the return after it.
    const bool readd = s.inBullet && (kinematicChanged || rb.getCollisionShape() != shape);
    if (readd) RemoveBodyFromWorld(body);
    rb.setCollisionShape(shape);

    const int typeFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic_) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        rb.setCollisionFlags((rb.getCollisionFlags() & ~typeFlags) | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep. The state is forced because setActivationState
        // does not leave DISABLE_DEACTIVATION once it is set, which is also why the return to
        // ACTIVE_TAG below is forced.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setMassProps(mass, ToBt(inertia));
        rb.setCollisionFlags(rb.getCollisionFlags() & ~typeFlags);
        // Rotation freezes act about the body's own axes: no inertia-weighted change about a frozen axis.
        const RigidbodyConstraints f = body.constraints;
        // Read after setMassProps, which computes the inverse inertia anew and would undo zeros
        // written earlier. A zero entry means no torque can turn the body about that axis.
        btVector3 inverse = rb.getInvInertiaDiagLocal();
        if (HasFlag(f, RigidbodyConstraints::FreezeRotationX)) inverse.setX(0);
        if (HasFlag(f, RigidbodyConstraints::FreezeRotationY)) inverse.setY(0);
        if (HasFlag(f, RigidbodyConstraints::FreezeRotationZ)) inverse.setZ(0);
        rb.setInvInertiaDiagLocal(inverse);
        // Position freezes act along the world axes.
        rb.setLinearFactor(btVector3(HasFlag(f, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                     HasFlag(f, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                     HasFlag(f, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        if (kinematicChanged || rb.getActivationState() == DISABLE_DEACTIVATION) rb.forceActivationState(ACTIVE_TAG);
    }
    // Derives the inverse inertia in world axes from the local one just set; Integrate multiplies
    // torques by it before Bullet's step runs.
    rb.updateInertiaTensor();

    // Fast bodies sweep a sphere against thin geometry (the road) between steps.
    if (!s.children.empty()) {
        btVector3 lo, hi;
        s.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Taken from the compound's box in the body's axes. A smallest side of 1 gives a threshold
        // of 0.5: a step that moves the body farther than that is swept with a sphere of radius
        // 0.25.
        const float smallest = std::min({size.x(), size.y(), size.z()});
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.25f);
    } else {
        rb.setCcdMotionThreshold(0.0f);
    }

    if (readd) AddBodyToWorld(body);
    // SyncBody compares against these values, so they record what was built from, including a mass
    // below the floor used above.
    s.builtMass = body.mass;
    s.builtKinematic = body.kinematic_;
    s.builtConstraints = body.constraints;
    s.shapeDirty = false;
    // The centre of mass may have moved within the body, so the same transform now means another
    // Bullet pose.
    Teleport(body);
}

void PhysicsWorld::Teleport(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    const Transform& t = *body.transform();
    const Quaternion rotation = t.rotation();
    // Bullet's pose is that of the centre of mass, the transform's is that of the origin. An
    // unrotated body at (10, 0, 0) with its centre 0.5 up is placed at (10, 0.5, 0); WriteBack
    // takes the offset off again.
    const btTransform pose = ToBt(t.position() + rotation * s.center, rotation);
    s.body->setCenterOfMassTransform(pose);
    // Both poses are set alike, so Bullet sees a jump and not a movement between two poses from
    // which it could derive a velocity.
    s.body->setInterpolationWorldTransform(pose);
    if (s.inBullet) world_->updateSingleAabb(s.body.get());
    // A sleeping body that is moved would otherwise hang where it was put.
    if (!body.kinematic_) s.body->activate(true);
    s.seenStamp = t.changeStamp();
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (s.inBullet) return;
    // The user index and pointer come first, because adding the body can already make Bullet ask
    // the pair filter, which identifies objects by them.
    s.body->setUserIndex(kBodyObject);
    s.body->setUserPointer(&body);
    world_->addRigidBody(s.body.get());
    // addRigidBody hands the world's gravity to the body. It must stay zero, since Integrate adds
    // gravity itself and it would otherwise count twice.
    s.body->setGravity(btVector3(0, 0, 0));
    s.inBullet = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    if (!s.inBullet) return;
    // Bullet keeps constraints apart from bodies: a joint on this body has to go first (it is made again).
    for (FixedJoint* j : joints_) {
        if (j->state_->self == &body || j->state_->other == &body) RemoveConstraint(*j);
    }
    world_->removeRigidBody(s.body.get());
    s.inBullet = false;
}

void PhysicsWorld::SyncWheel(WheelCollider& wheel) {
    WheelCollider::State& s = *wheel.state_;
    // The owner is looked up at each sync, without a stamp. A wheel that has none stays registered
    // but is not simulated, because Step reaches wheels through their body.
    Rigidbody* owner = OwnerOf(wheel);
    if (owner == s.body) return;
    if (s.body) std::erase(s.body->state_->wheels, &wheel);
    s.body = owner;
    if (owner) owner->state_->wheels.push_back(&wheel);
}

void PhysicsWorld::SyncJoint(FixedJoint& joint) {
    FixedJoint::State& s = *joint.state_;
    // A broken joint stays in the list until its destruction takes effect; without this test the
    // next sync would join the bodies again.
    if (s.broken) return;
    Rigidbody* self = joint.GetComponent<Rigidbody>();
    if (self && !self->state_->inBullet) self = nullptr;
    Rigidbody* other = joint.connectedBody.get();
    // No connected body means a joint to the world, for which Bullet's fixed body stands in. A
    // connected body that is not in Bullet yet only delays the joint to a later sync.
    const bool otherReady = !other || other->state_->inBullet;
    if (s.constraint && (s.self != self || s.other != other || s.collisionBuilt != joint.enableCollision)) {
        RemoveConstraint(joint);
    }
    if (s.constraint || !self || !otherReady || self == other) return;
    // The anchor is the body's origin (its centre of mass may lie elsewhere); the pose the two have now holds.
    const btTransform inA(btQuaternion::getIdentity(), ToBt(-self->state_->center));
    const btTransform anchor = self->state_->body->getWorldTransform() * inA;
    btRigidBody& rbB = other ? *other->state_->body : btTypedConstraint::getFixedBody();
    // The anchor expressed in the other body's frame. Both frames then describe the same point and
    // rotation, so the constraint starts out satisfied and gives no jolt.
    const btTransform inB = rbB.getWorldTransform().inverse() * anchor;
    s.constraint = std::make_unique<btFixedConstraint>(*self->state_->body, rbB, inA, inB);
    s.feedback = std::make_unique<btJointFeedback>();
    s.constraint->setJointFeedback(s.feedback.get());
    s.constraint->enableFeedback(true);
    // Bullet's argument asks whether to switch off collisions between the linked bodies, the
    // opposite of enableCollision.
    world_->addConstraint(s.constraint.get(), !joint.enableCollision);
    s.self = self;
    s.other = other;
    s.collisionBuilt = joint.enableCollision;
}

void PhysicsWorld::RemoveConstraint(FixedJoint& joint) {
    FixedJoint::State& s = *joint.state_;
    if (!s.constraint) return;
    // Done before the objects are freed: the world keeps a plain pointer to the constraint, and
    // the constraint one to the feedback that StepJoints reads.
    world_->removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.feedback.reset();
    s.self = nullptr;
    s.other = nullptr;
}

// ---- the step -----------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    // The full pass and not Sync, so that changed fields are noticed even if no transform has
    // moved.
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
            // A sleeping body leaves its wheels alone. Kinematic bodies skip this test, so their
            // wheels are simulated at each step.
            if (!s.body->isActive()) continue;
        }
        // Wheels run before Integrate, so whatever they queue on a body still counts in this step.
        for (WheelCollider* w : s.wheels) w->Simulate(*body, dt, gravity);
    }
    for (Rigidbody* body : bodies_) Integrate(*body, dt);
    // With 0 substeps Bullet makes one step of exactly dt and does no interpolation of its own.
    world_->stepSimulation(dt, 0, dt);
    for (Rigidbody* body : bodies_) WriteBack(*body);
    StepJoints();
    CollectContacts();
}

void PhysicsWorld::Integrate(Rigidbody& body, float dt) {
    Rigidbody::State& s = *body.state_;
    // The queue is emptied before the test below, so what was queued on a kinematic or sleeping
    // body is dropped and does not burst out later.
    const Rigidbody::Queued q = s.queued;
    s.queued = {};
    btRigidBody& rb = *s.body;
    if (body.kinematic_ || !s.inBullet || !rb.isActive()) {
        s.preStepVelocity = s.preStepAngularVelocity = Vector3::zero();
        return;
    }
    const float inverseMass = 1.0f / Mathf::Max(body.mass, 1e-7f);
    const Vector3 gravity = body.useGravity ? Physics::gravity() : Vector3::zero();
    Vector3 v = FromBt(rb.getLinearVelocity());
    // Forces, accelerations and gravity act for dt, impulses and velocity changes once. With mass
    // 2 and dt 0.02, a force of 10 adds 0.1 to the speed and an impulse of 10 adds 5.
    v += (q.force * inverseMass + q.acceleration + gravity) * dt + q.impulse * inverseMass + q.velocityChange;
    Vector3 w = FromBt(rb.getAngularVelocity());
    // Torque and angular impulse go through the inverse inertia in world axes, so a frozen axis
    // ignores them; the accelerations on the next line act directly and are cut by
    // ApplyConstraints.
    w += FromBt(rb.getInvInertiaTensorWorld() * ToBt(q.torque * dt + q.angularImpulse));
    w += q.angularAcceleration * dt + q.angularVelocityChange;
    // The damping law the flight forecast assumes.
    v *= Mathf::Max(0.0f, 1.0f - dt * body.drag);
    // A drag of 0.5 at dt 0.02 keeps 0.99 of the speed. The floor at 0 matters when drag times dt
    // exceeds 1: the body stops instead of reversing.
    w *= Mathf::Max(0.0f, 1.0f - dt * body.angularDrag);
    rb.setLinearVelocity(ToBt(v));
    rb.setAngularVelocity(ToBt(w));
    ApplyConstraints(body);
    // Kept for CollectContacts, which reports how fast two bodies met. After the solver has run,
    // that speed is already gone from the velocities.
    s.preStepVelocity = FromBt(rb.getLinearVelocity());
    s.preStepAngularVelocity = FromBt(rb.getAngularVelocity());
}

void PhysicsWorld::ApplyConstraints(Rigidbody& body) {
    // Runs before Bullet's step and again after it in WriteBack, since contacts and joints can put
    // motion back on a frozen axis or past the spin limit.
    btRigidBody& rb = *body.state_->body;
    const RigidbodyConstraints f = body.constraints;
    Vector3 v = FromBt(rb.getLinearVelocity());
    if (HasFlag(f, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
    const Quaternion rotation = FromBt(rb.getOrientation());
    // Rotation freezes belong to the body's own axes, so the spin is turned into them, cut and
    // turned back. Position freezes use the world axes and need no turn.
    Vector3 local = Quaternion::Inverse(rotation) * FromBt(rb.getAngularVelocity());
    if (HasFlag(f, RigidbodyConstraints::FreezeRotationX)) local.x = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezeRotationY)) local.y = 0.0f;
    if (HasFlag(f, RigidbodyConstraints::FreezeRotationZ)) local.z = 0.0f;
    Vector3 w = rotation * local;
    // A negative limit means none. Scaling the whole vector keeps the axis of rotation, and frozen
    // components stay zero.
    if (body.maxAngularVelocity >= 0.0f && w.magnitude() > body.maxAngularVelocity) {
        w = w.normalized() * body.maxAngularVelocity;
    }
    rb.setLinearVelocity(ToBt(v));
    rb.setAngularVelocity(ToBt(w));
}

void PhysicsWorld::WriteBack(Rigidbody& body) {
    Rigidbody::State& s = *body.state_;
    // A kinematic body takes its pose from the transform, never the other way round. A sleeping
    // one has not moved, and leaving its transform alone keeps the change stamp still.
    if (body.kinematic_ || !s.inBullet || !s.body->isActive()) return;
    ApplyConstraints(body);
    const btTransform& pose = s.body->getWorldTransform();
    const Quaternion rotation = FromBt(pose.getRotation());
    Transform& t = *body.transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * s.center, rotation);
    // Marks the move as the world's own. Otherwise the next SyncBody would take it for a move from
    // outside and teleport the body, waking it each time, so it could never come to rest.
    s.seenStamp = t.changeStamp();
}

void PhysicsWorld::StepJoints() {
    // Destroy only marks a broken joint: it leaves the list at the end of the frame, so no copy is needed.
    for (FixedJoint* joint : joints_) {
        FixedJoint::State& s = *joint->state_;
        if (!s.constraint) continue;
        // Bullet reports the torque about the body's centre of mass; the joint's own is about its anchor.
        const btRigidBody& rb = *s.self->state_->body;
        // The arm runs from the centre of mass to the anchor, and arm x f is the torque due only
        // to the force acting off centre. With an arm of (0, 1, 0) and a force of (10, 0, 0) it is
        // (0, 0, -10); if Bullet reports just that, the joint itself carries no torque.
        const btVector3 arm = (rb.getWorldTransform() * s.constraint->getFrameOffsetA()).getOrigin() -
                              rb.getCenterOfMassPosition();
        const btVector3& f = s.feedback->m_appliedForceBodyA;
        const float force = f.length();
        const float torque = (s.feedback->m_appliedTorqueBodyA - arm.cross(f)).length();
        // Being strict, the comparison never breaks a joint whose limits are infinite.
        if (force > joint->breakForce || torque > joint->breakTorque) {
            RemoveConstraint(*joint);
            s.broken = true;
            Object::Destroy(joint);
        }
    }
}

void PhysicsWorld::CollectContacts() {
    std::unordered_map<PairKey, std::unique_ptr<Pair>, PairKeyHash> current;
    // Keeps the pairs in the order they were met, so callbacks do not follow the arbitrary order
    // of the hash map.
    std::vector<PairKey> order;
    auto pointVelocity = [](const Collider& c, const btVector3& point) {
        const Rigidbody* body = c.state_->body;
        // Static and kinematic sides count as at rest, even if the transform of a kinematic body
        // is being moved.
        if (!body || body->kinematic_) return Vector3::zero();
        const Rigidbody::State& s = *body->state_;
        const Vector3 arm = FromBt(point - s.body->getCenterOfMassPosition());
        // Velocity of the body at the contact point: a spin of 2 about z with an arm of 1 along x
        // adds 2 along y.
        return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, arm);
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // The index is the child index for a body's compound; for a standalone collider
            // Resolve does not look at it.
            Collider* c0 = Resolve(m->getBody0(), p.m_index0);
            Collider* c1 = Resolve(m->getBody1(), p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->state_->trigger || c1->state_->trigger;
            // A trigger needs real overlap. Solid contacts are kept even with a small gap, which
            // is passed on as the separation.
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
                // Worked out once, at the first contact found for the pair; later points add to
                // the contacts and to the impulse only.
                pair->relativeVelocity = pointVelocity(*b, at) - pointVelocity(*a, at);
                order.push_back(key);
            }
            if (trigger) continue;
            // If a is Bullet's second body, the normal and the impulse both turn round, so that
            // they are always seen from a.
            const float sign = swap ? -1.0f : 1.0f;
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(p.m_normalWorldOnB) * sign;
            // The solver's normal impulse plus its two friction impulses, each along its own
            // direction.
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
        // The pairs of the previous step decide the kind. If 1-2 and 1-3 touched before and now
        // 1-2 and 1-4 do, the events are Stay for 1-2, Enter for 1-4 and Exit for 1-3.
        const bool touching = pairs_.contains(key);
        events_.push_back({touching ? Event::Stay : Event::Enter, *current[key]});
    }
    for (const PairKey& key : pairOrder_) {
        if (current.contains(key)) continue;
        // An ended pair is copied from the previous step to name its two colliders; its contacts
        // and velocities no longer apply and are cleared.
        Pair ended = *pairs_[key];
        ended.contacts.clear();
        ended.impulse = ended.relativeVelocity = Vector3::zero();
        events_.push_back({Event::Exit, std::move(ended)});
    }
    // Events are appended, so several steps before one delivery queue up in order, while the pairs
    // are replaced at each step.
    pairs_ = std::move(current);
    pairOrder_ = std::move(order);
}

// ---- callbacks ----------------------------------------------------------------------------------------------

namespace {

// Runs `call` on the components of the collider's object and of its body's object, each exception logged.
template <class Call>
void Notify(Collider& collider, Rigidbody* body, const char* hook, Call&& call) {
    GameObject* targets[2] = {collider.gameObject(), body ? body->gameObject() : nullptr};
    // A collider on the body's own object would otherwise have its callbacks called twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) continue;
        // Works on a copy, because a callback may add or remove components of the same object. One
        // destroyed by an earlier callback is skipped.
        for (Component* c : std::vector<Component*>(target->components())) {
            if (c->IsDestroyed()) continue;
            try {
                call(*c);
            } catch (const std::exception& e) {
                Log::ErrorF("{0} failed on '{1}': {2}", hook, target->name, e.what());
            }
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverCallbacks() {
    // The queue is taken over first, so a callback that changes events_, for instance by a reset,
    // does not disturb this loop.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        // Checked for each event, because an earlier callback in the same delivery may have
        // destroyed one of the colliders.
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        Rigidbody* bodyA = a->attachedRigidbody();
        Rigidbody* bodyB = b->attachedRigidbody();
        if (e.pair.trigger) {
            static constexpr const char* names[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
            // The outer call fixes the collider to be reported, the inner one receives each
            // component from Notify. Each side is told about the other.
            auto call = [&e](Collider& other) {
                return [&e, &other](Component& c) {
                    switch (e.kind) {
                        case Event::Enter: c.OnTriggerEnter(other); break;
                        case Event::Stay: c.OnTriggerStay(other); break;
                        case Event::Exit: c.OnTriggerExit(other); break;
                    }
                };
            };
            Notify(*a, bodyA, names[e.kind], call(*b));
            Notify(*b, bodyB, names[e.kind], call(*a));
            continue;
        }
        static constexpr const char* names[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
        auto deliver = [&e](Collision& collision) {
            return [&e, &collision](Component& c) {
                switch (e.kind) {
                    case Event::Enter: c.OnCollisionEnter(collision); break;
                    case Event::Stay: c.OnCollisionStay(collision); break;
                    case Event::Exit: c.OnCollisionExit(collision); break;
                }
            };
        };
        Collision forA;
        forA.collider = b;
        forA.rigidbody = bodyB;
        forA.relativeVelocity = e.pair.relativeVelocity;
        forA.impulse = e.pair.impulse;
        forA.contacts = e.pair.contacts;
        Notify(*a, bodyA, names[e.kind], deliver(forA));
        Collision forB;
        forB.collider = a;
        forB.rigidbody = bodyA;
        // The pair is stored as a sees it, so for b the velocity, impulse and normals change sign
        // and the two colliders of a contact swap places.
        forB.relativeVelocity = -e.pair.relativeVelocity;
        forB.impulse = -e.pair.impulse;
        for (ContactPoint cp : e.pair.contacts) {
            cp.normal = -cp.normal;
            cp.impulse = -cp.impulse;
            std::swap(cp.thisCollider, cp.otherCollider);
            forB.contacts.push_back(cp);
        }
        Notify(*b, bodyB, names[e.kind], deliver(forB));
    }
}

// ---- queries ------------------------------------------------------------------------------------------------

float PhysicsWorld::ClipRay(Vector3 origin, Vector3 direction, float maxDistance) const {
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // Slab test against the world's bounds, a metre larger.
    float enter = 0.0f;
    // Starts from maxDistance, which may be infinite; the world's finite bounds then cut it, since
    // Bullet needs a finite end point for the ray.
    float exit = maxDistance;
    for (int k = 0; k < 3; ++k) {
        const float from = origin[k];
        const float low = lo[k] - 1.0f;
        const float high = hi[k] + 1.0f;
        // A ray parallel to this slab never crosses its planes, so it either lies between them all
        // along or misses, and the division below is avoided.
        if (std::fabs(direction[k]) < 1e-12f) {
            if (from < low || from > high) return 0.0f;
            continue;
        }
        float t0 = (low - from) / direction[k];
        float t1 = (high - from) / direction[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
    }
    // Returns where the ray leaves the bounds, not where it enters, so distances still count from
    // the origin. With bounds of -10 to 10 on each axis and a ray from (-50, 0, 0) along x, enter
    // is 39 and exit 61, giving 61. A miss gives 0.
    return enter <= exit ? exit : 0.0f;
}

namespace {

QueryRules RulesFor(int layerMask, QueryTriggerInteraction triggers) {
    QueryRules rules;
    rules.layerMask = layerMask;
    // The global setting is read at the time of the query, and only for UseGlobal; Collide
    // overrides it, and any other value passes triggers by.
    rules.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    return rules;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::CastRay(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers, bool all) const {
    const Vector3 dir = direction.normalized();
    // A zero direction gives no ray. The negated comparison also turns away a maxDistance that is
    // not a number.
    const float length = dir == Vector3::zero() || !(maxDistance > 0.0f) ? 0.0f : ClipRay(origin, dir, maxDistance);
    if (length <= 0.0f) return {};
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * length);
    RayCollector collector(RulesFor(layerMask, triggers), from, to, all);
    world_->rayTest(from, to, collector);
    // The list is a member of the collector, so it would be copied without the explicit move.
    return std::move(collector.hits);
}

bool PhysicsWorld::RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers, RaycastHit* hit) {
    const std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    // On a miss the caller's hit keeps its old contents.
    if (hit) *hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, triggers, true);
    // Bullet walks its tree of bounding boxes and reports colliders in no order of distance.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

bool PhysicsWorld::WheelRay(Vector3 origin, Vector3 direction, float length, const Rigidbody* ignore, int layer,
                            RaycastHit* hit) {
    if (!(length > 0.0f)) return false;
    const btVector3 from = ToBt(origin);
    // The direction is used as given, so it has to be of unit length for the ray to be `length`
    // long. There is no clipping to the world's bounds and no sync: the ray sees the world as last
    // synced.
    const btVector3 to = ToBt(origin + direction * length);
    QueryRules rules;
    rules.hitTriggers = false;
    rules.ignore = ignore;
    // Wheels go by the layer matrix in place of a layer mask, and pass over triggers and the body
    // given in `ignore`.
    rules.matrixLayer = layer;
    RayCollector collector(rules, from, to, false);
    world_->rayTest(from, to, collector);
    if (collector.hits.empty()) return false;
    *hit = collector.hits.front();
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionShape& shape, Vector3 position, Quaternion rotation,
                                             int layerMask, QueryTriggerInteraction triggers) {
    // A temporary object that is never added to the world; contactTest compares it with the
    // objects whose bounding boxes it meets. The collector knows it by its address to tell the two
    // sides of a contact apart.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(position, rotation));
    OverlapCollector collector(RulesFor(layerMask, triggers), &query);
    world_->contactTest(&query, collector);
    return std::move(collector.found);
}

}  // namespace engine
