/*
 * Connects Bullet's world to the engine's bodies and colliders. Broadphase pairs pass through
 * PairAllowed, and child pairs inside compounds through ChildShapesMeet, both using the layer
 * matrix. The World overrides narrow Bullet's per-step passes to the bodies that need them. The
 * ray and overlap collectors turn Bullet's hits back into colliders through Resolve, and found
 * pairs are kept in a list indexed by a hash table of slots.
 */
#include "engine/physics/bullet/PhysicsWorldBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/bullet/BulletConvert.h"

namespace engine {
namespace {

// Per child shape pair inside compound collisions: the layer matrix between the two colliders.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const Collider*>(a->getUserPointer());
    const auto* cb = static_cast<const Collider*>(b->getUserPointer());
    // A shape with no collider attached is let through, since there is no layer to test.
    return !ca || !cb || !Physics::GetIgnoreLayerCollision(LayerOf(*ca), LayerOf(*cb));
}

}  // namespace

PhysicsWorld::Backend::Backend() {
    // Gravity, damping and forces are integrated by the world, before Bullet's step.
    world.setGravity(btVector3(0, 0, 0));
    broadphase.setVelocityPrediction(detail::kBoundsPrediction);
    world.getSolverInfo().m_numIterations = detail::kSolverIterations;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // These two callbacks are globals in Bullet, shared by every world in the process, so the
    // function set here must not depend on one backend.
    gCompoundChildShapePairCallback = &ChildShapesMeet;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
}

// Static objects and inactive bodies get no new bounds from this pass, so code that moves one has
// to refresh its bounds itself.
void PhysicsWorld::Backend::World::updateAabbs() {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive()) updateSingleAabb(body);
    }
}

void PhysicsWorld::Backend::World::saveKinematicState(btScalar timeStep) {
    // Comparing bytes is stricter than comparing numbers: 0 and -0 differ, which at worst costs a
    // full computation.
    auto same = [](const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; };
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        // Bullet derives the velocities from the change of pose since the last step.
        detail::StillPose& still = BodyOf(body)->state_->native->still;
        // This has to be read before saveKinematicState, which copies the current pose into the
        // interpolation pose; afterwards the two would match even for a body that had moved.
        const bool standing = same(body->getInterpolationWorldTransform(), body->getWorldTransform());
        // The stored velocities are reused only when the pose and the time step are both the ones
        // they were derived from.
        if (standing && still.known && still.step == timeStep && same(still.pose, body->getWorldTransform())) {
            body->setLinearVelocity(still.linear);
            body->setAngularVelocity(still.angular);
            body->setInterpolationLinearVelocity(still.linear);
            body->setInterpolationAngularVelocity(still.angular);
            continue;
        }
        body->saveKinematicState(timeStep);
        // A body that moved is stored with standing false, so its next step goes through Bullet
        // again.
        still = {standing, body->getWorldTransform(), timeStep, body->getLinearVelocity(), body->getAngularVelocity()};
    }
}

// Only the pose is predicted here. Bullet's own pass would also apply damping, which would then
// act twice.
void PhysicsWorld::Backend::World::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isActive() && !body->isStaticOrKinematicObject()) {
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
}

void PhysicsWorld::Backend::World::createPredictiveContacts(btScalar timeStep) {
    bool sweeps = m_predictiveManifolds.size() > 0;  // last step's, to be let go
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Reset here because Bullet's pass, which also does it, may be skipped below.
        body->setHitFraction(1.0f);
        sweeps = sweeps || (body->isActive() && !body->isStaticOrKinematicObject() &&
                            body->getCollisionShape()->isConvex() && body->getCcdSquareMotionThreshold() != 0.0f);
    }
    // Bullet's pass also releases the previous step's manifolds, so it must run once more after
    // the last sweeping body has stopped or gone to sleep.
    if (sweeps) btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
}

// A standalone collider is returned whatever the child index. For a body, the index must follow
// the order of its children list, and one out of range gives null.
Collider* PhysicsWorld::Backend::Resolve(const btCollisionObject* object, int childIndex) {
    if (Collider* c = StandaloneOf(object)) return c;
    const Rigidbody* body = BodyOf(object);
    if (!body) return nullptr;
    const std::vector<Collider*>& children = body->state_->children;
    return childIndex >= 0 && childIndex < static_cast<int>(children.size()) ? children[childIndex] : nullptr;
}

bool PhysicsWorld::Backend::PairAllowed(const btCollisionObject& a, const btCollisionObject& b) {
    struct Side {
        const Rigidbody* body = nullptr;
        const Collider* single = nullptr;
        bool dynamic = false;
        bool trigger = false;
    };
    // Returns false for an object that can meet nothing: a body without children, or an object
    // with neither a body nor a collider. A standalone collider is never marked dynamic, even when
    // it belongs to a body.
    auto describe = [](const btCollisionObject& o, Side& side) {
        if (const Rigidbody* body = BodyOf(&o)) {
            side.body = body;
            side.dynamic = !body->isKinematic();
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
    if (sa.body == sb.body) return false;  // also: two static colliders
    // Without a trigger, at least one side must be dynamic: kinematic against static is refused,
    // while a trigger against a kinematic body passes.
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    // A compound's children can be on different layers, so a pair with a compound passes here and
    // is decided child by child in ChildShapesMeet.
    return !sa.single || !sb.single || !Physics::GetIgnoreLayerCollision(LayerOf(*sa.single), LayerOf(*sb.single));
}

bool PhysicsWorld::Backend::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return PairAllowed(*static_cast<const btCollisionObject*>(a->m_clientObject),
                       *static_cast<const btCollisionObject*>(b->m_clientObject));
}

void PhysicsWorld::Backend::ClearPairs() {
    foundPairs.clear();
    std::fill(pairSlots.begin(), pairSlots.end(), -1);
}

// Returns the slot holding the key, or the free slot where it belongs, by stepping on from its
// hash. The table's size must be a power of two for the mask to work, and a slot must be free or
// the search for a new key would not end.
int& PhysicsWorld::Backend::SlotOf(PairKey key) {
    // Both halves go through an unsigned 32-bit value, so that a negative b cannot spread its sign
    // over a's half. Keys 1 and 2 give 4294967298.
    const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.a)) << 32 |
                               static_cast<std::uint32_t>(key.b);
    const std::size_t mask = pairSlots.size() - 1;
    std::size_t i = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (pairSlots[i] >= 0 && foundPairs[static_cast<std::size_t>(pairSlots[i])].key != key) i = (i + 1) & mask;
    return pairSlots[i];
}

PhysicsWorld::Backend::FoundPair& PhysicsWorld::Backend::PairFor(PairKey key, Collider* a, Collider* b, bool trigger) {
    // Kept at most half full, so that a search soon meets a free slot.
    if (2 * (foundPairs.size() + 1) > pairSlots.size()) {
        // The size starts at 64 and doubles, staying a power of two. The 33rd pair makes 2 * 33 =
        // 66 exceed 64, so the table grows to 128, and each pair is placed anew because the mask
        // has changed.
        pairSlots.assign(std::max<std::size_t>(64, 2 * pairSlots.size()), -1);
        for (std::size_t i = 0; i < foundPairs.size(); ++i) SlotOf(foundPairs[i].key) = static_cast<int>(i);
    }
    // Taken after any growth, which would leave an earlier reference dangling. The reference
    // returned below likewise holds only until another pair is added.
    int& slot = SlotOf(key);
    if (slot < 0) {
        slot = static_cast<int>(foundPairs.size());
        foundPairs.push_back({key, a, b, trigger, -1, -1});
    }
    return foundPairs[static_cast<std::size_t>(slot)];
}

bool PhysicsWorld::Backend::RayCollector::BodyNeedsCollision(const btCollisionObject* object) const {
    const Rigidbody* body = BodyOf(object);
    if (!body) return false;
    const std::vector<Collider*>& children = body->state_->children;
    if (children.empty() || PassesOver(body, *body->transform())) return false;
    return std::any_of(children.begin(), children.end(), [this](const Collider* c) { return AcceptsKind(*c); });
}

btScalar PhysicsWorld::Backend::RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                                              bool normalInWorldSpace) {
    // Compound children arrive with shape part -1 and their child index as the triangle index.
    const int child =
        r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = Resolve(r.m_collisionObject, child);
    // Returning the current fraction leaves the ray's length as it was, so a rejected hit does not
    // hide colliders behind it.
    if (!c || !Accepts(*c)) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RaycastHit hit;
    hit.point = FromBt(from.lerp(to, r.m_hitFraction));
    hit.normal = FromBt(normal).normalized();
    hit.distance = r.m_hitFraction * (to - from).length();
    hit.collider = c;
    if (all) {
        // One collider can be hit several times, for instance on several triangles, and its
        // nearest hit is kept. The closest fraction is not lowered, so farther colliders are still
        // reported.
        auto same = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
        return m_closestHitFraction;
    }
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // A fraction of 0 lets Bullet drop the rest of the ray, as nothing can be nearer.
    m_closestHitFraction = anyHit ? 0 : r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    closest = hit;
    return m_closestHitFraction;
}

btScalar PhysicsWorld::Backend::OverlapCollector::addSingleResult(btManifoldPoint& point,
                                                                  const btCollisionObjectWrapper* a, int, int indexA,
                                                                  const btCollisionObjectWrapper* b, int,
                                                                  int indexB) {
    // A positive distance means the surfaces are still apart; exact touching counts as an overlap.
    if (point.getDistance() > 0.0f) return 0.0f;
    const bool queryFirst = a->getCollisionObject() == query;
    Collider* c = Resolve((queryFirst ? b : a)->getCollisionObject(), queryFirst ? indexB : indexA);
    // Bullet reports each contact point separately, so a collider may come up repeatedly and is
    // added once.
    if (c && rays.Accepts(*c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0.0f;
}

}  // namespace engine
