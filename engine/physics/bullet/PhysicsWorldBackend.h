#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BackendObjects.h"
#include "engine/physics/bullet/TriggerOverlap.h"
#include "engine/physics/bullet/WheelGround.h"

namespace engine {

inline int LayerOf(const Collider& collider) { return collider.gameObject()->layer; }

// What a query accepts: layer mask, triggers, an ignored body, colliders whose hit transform is not at or
// under `passOver`, and for wheels the layer matrix.
struct QueryRules {
    int layerMask = Physics::AllLayers;
    bool hitTriggers = true;
    const Rigidbody* ignore = nullptr;
    const Transform* passOver = nullptr;
    int matrixLayer = -1;
};

struct PhysicsWorld::Backend {
    Backend();

    // User index of a Bullet object: what its user pointer is.
    enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

    static Rigidbody* BodyOf(const btCollisionObject* object) {
        return object->getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object->getUserPointer()) : nullptr;
    }
    static Collider* StandaloneOf(const btCollisionObject* object) {
        return object->getUserIndex() == kColliderObject ? static_cast<Collider*>(object->getUserPointer())
                                                         : nullptr;
    }
    // The collider behind a Bullet object (and compound child index), null for none.
    static Collider* Resolve(const btCollisionObject* object, int childIndex);
    // Whether Bullet may pair two objects: one side has a body; solid pairs need a dynamic one; never a body
    // with itself; the layer matrix between single colliders (compound children are checked per child).
    static bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b);

    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    struct RayCollector : btCollisionWorld::RayResultCallback {
        RayCollector(QueryRules rules, btVector3 from, btVector3 to, bool all)
            : rules(rules), from(from), to(to), all(all) {}

        bool Accepts(const Collider& c) const;
        // The collider's trigger flag and layer against the rules.
        bool AcceptsKind(const Collider& c) const;
        // Whether hits on `body` (or a static collider), whose hit transform is `at`, are left out.
        bool PassesOver(const Rigidbody* body, const Transform& at) const;
        bool needsCollision(btBroadphaseProxy* proxy) const override;
        // needsCollision for an object that is not a standalone collider: a body, or nothing of ours.
        bool BodyNeedsCollision(const btCollisionObject* object) const;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

        QueryRules rules;
        btVector3 from, to;
        bool all;
        bool anyHit = false;  // any hit will do: the first accepted one ends the query
        bool convexCast = false;  // boxes, spheres and capsules by Bullet's convex cast, not exactly
        std::vector<RaycastHit> hits;  // when `all`, one per collider
        RaycastHit closest;            // else, once hasHit()
    };

    struct OverlapCollector : btCollisionWorld::ContactResultCallback {
        OverlapCollector(QueryRules rules, const btCollisionObject* query)
            : rays(rules, {}, {}, true), query(query) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override { return rays.needsCollision(proxy); }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override;

        RayCollector rays;  // for its acceptance rules
        const btCollisionObject* query;
        std::vector<Collider*> found;
    };

    std::vector<Collider*> Overlap(btCollisionShape& shape, Vector3 position, Quaternion rotation, int layerMask,
                                   QueryTriggerInteraction triggers);

    // Bullet keeps a static object awake for ever and so would recompute the bounds of every standalone
    // collider (each trigger and road of a level) every step; Bind and UpdatePose set them when they move.
    // It would also look through all of a level's objects each step for the kinematic bodies, which are among
    // the bodies, and for motion states to update, which ours have none of (the write-back reads the poses).
    // Its forecast of each body's pose damps the velocities first, by a damping ours do not have (drag is
    // applied before the step), and forecasts sleeping bodies too, whose forecast is made again before anyone
    // reads it: the step the body wakes in, or, woken by its island, replaced in that step's integration.
    // Then it forecasts every awake body again to find those fast enough to sweep ahead for contacts, which
    // only a convex shape does: ours are compounds, or the placeholder with no sweep.
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
        void saveKinematicState(btScalar timeStep) override;
        void predictUnconstraintMotion(btScalar timeStep) override;
        void createPredictiveContacts(btScalar timeStep) override;
        void synchronizeMotionStates() override {}
    };

    // Down the broadphase's trees through the nodes `enters` takes, to each leaf `reached`.
    template <class Enters, class Reached>
    void Walk(Enters enters, Reached reached);
    // Broadphase leaves whose bounds touch `box` and whose objects `rules` take, in the order Bullet's own ray
    // walk reaches them: the rays that walk them need not ask the rules again.
    void LeavesTouching(const btDbvtVolume& box, const QueryRules& rules, std::vector<const btDbvtNode*>& leaves);
    // The ray of `collector` against every object whose bounds it crosses, as Bullet's rayTest, or against
    // those of a wheel's ground.
    struct RayLine;
    void RayTest(RayCollector& collector);
    static void RayTest(const std::vector<const btDbvtNode*>& leaves, RayCollector& collector,
                        const detail::WheelGround* ground = nullptr);

    // What the wheel rays of each body can meet, gathered once for all of its wheels in a step and kept for
    // the next steps' gathering; the one gathered last, for the wheel rays that follow, or null.
    std::vector<detail::WheelGround> wheelGrounds;
    detail::WheelGround* wheelGround = nullptr;
    std::uint64_t wheelSteps = 1;  // counts the steps' wheel passes
    std::vector<const btDbvtNode*> walk;  // the tree walk's stack, kept between walks
    // What a fan of rays can meet, and where each of its rays ends (none for a ray that misses the world).
    std::vector<const btDbvtNode*> fan;
    std::vector<std::optional<btVector3>> fanEnds;
    std::vector<const btDbvtNode*> sphere;  // what a sphere query can meet

    // The step's contact points, gathered into pairs by CollectContacts: storage kept between steps.
    struct FoundPoint {
        const btManifoldPoint* point;
        bool swap;  // the pair's a is Bullet's body 1
        int next;   // the pair's next point in Bullet's order, -1 after its last
    };
    struct FoundPair {
        PairKey key;
        Collider* a;
        Collider* b;
        bool trigger;
        int first, last;  // its points in `found`
    };
    std::vector<FoundPoint> found;
    std::vector<FoundPair> foundPairs;  // in the order their first points came
    // The pair with `key` this step, made at the end of foundPairs if it is not there yet.
    FoundPair& PairFor(PairKey key, Collider* a, Collider* b, bool trigger);
    void ClearPairs();

    // foundPairs by key: open addressing over a power-of-two table of indices, -1 for a free slot.
    std::vector<int> pairSlots;
    int& SlotOf(PairKey key);

    // The lowest point of every static collider the world has held, however briefly (the track's pieces come
    // and go with the racers): the bottom of the level.
    float staticFloor = std::numeric_limits<float>::infinity();

    btDefaultCollisionConfiguration configuration{detail::TriggerAwareDispatcher::Configuration()};
    detail::TriggerAwareDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;
    btSphereShape placeholder{0.01f};  // the shape of a body without solid colliders
};

// The rules are asked of every leaf a query's walk reaches, most of them turned away by the first test.
inline bool PhysicsWorld::Backend::RayCollector::AcceptsKind(const Collider& c) const {
    const Collider::State& s = *c.state_;
    if (s.trigger && !rules.hitTriggers) return false;
    const int layer = LayerOf(c);
    if (((rules.layerMask >> layer) & 1) == 0) return false;
    return rules.matrixLayer < 0 || !Physics::GetIgnoreLayerCollision(rules.matrixLayer, layer);
}

inline bool PhysicsWorld::Backend::RayCollector::PassesOver(const Rigidbody* body, const Transform& at) const {
    return (rules.ignore && body == rules.ignore) || (rules.passOver && at.IsChildOf(rules.passOver));
}

inline bool PhysicsWorld::Backend::RayCollector::Accepts(const Collider& c) const {
    const Rigidbody* body = c.state_->body;
    return AcceptsKind(c) && !PassesOver(body, body ? *body->transform() : *c.transform());  // as RaycastHit::transform
}

// Decided before Bullet tests the object's shapes: a body is tested only when one of its compound children
// could be accepted, so a query on other layers never runs a body's convex casts.
inline bool PhysicsWorld::Backend::RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const Collider* c = StandaloneOf(object)) return Accepts(*c);
    return BodyNeedsCollision(object);
}

}  // namespace engine
