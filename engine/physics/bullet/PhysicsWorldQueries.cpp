#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/math/Triangle.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BulletConvert.h"
#include "engine/physics/bullet/MeshTriangleCorners.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"
#include "engine/physics/bullet/PrimitiveRay.h"

namespace engine {
namespace {

// Whether any triangle of a mesh comes within the sphere; stops testing at the first one.
struct SphereTouchesTriangles : btTriangleCallback {
    SphereTouchesTriangles(btVector3 center, btScalar radius) : center(center), radius2(radius * radius) {}
    void processTriangle(btVector3* triangle, int, int) override {
        if (!touched) {
            const Vector3 p = FromBt(center);
            touched = (ClosestPointOnTriangle(p, FromBt(triangle[0]), FromBt(triangle[1]), FromBt(triangle[2])) - p)
                          .sqrMagnitude() <= radius2;
        }
    }
    btVector3 center;
    btScalar radius2;
    bool touched = false;
};

// The same answer as SphereTouchesTriangles over every triangle of the mesh near the sphere, from a walk of
// the mesh's own tree that stops at the first triangle within reach and leaves out the subtrees whose bounds
// stay clear of the sphere by more than the rounding of a triangle's distance could make up. Empty for a
// tree or a storage of triangles not walked here.
std::optional<bool> SphereTouchesTree(btBvhTriangleMeshShape& mesh, btVector3 center, btScalar radius) {
    btOptimizedBvh* tree = mesh.getOptimizedBvh();
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return std::nullopt;
    const btVector3 reach(radius, radius, radius);
    unsigned short low[3], high[3];
    tree->quantizeWithClamp(low, center - reach, 0);
    tree->quantizeWithClamp(high, center + reach, 1);
    const btScalar clear = radius + 0.01f + radius * 1e-3f;
    const btScalar clear2 = clear * clear, radius2 = radius * radius;
    const Vector3 p = FromBt(center);
    const btStridingMeshInterface& triangles = *mesh.getMeshInterface();
    const btQuantizedBvhNode* nodes = &tree->getQuantizedNodeArray()[0];
    // The root's escape index is the size of the whole tree.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const int past = node.isLeafNode() ? i + 1 : i + node.getEscapeIndex();
        if (!testQuantizedAabbAgainstQuantizedAabb(low, high, node.m_quantizedAabbMin, node.m_quantizedAabbMax)) {
            i = past;
            continue;
        }
        btVector3 nearest = center;
        nearest.setMax(tree->unQuantize(node.m_quantizedAabbMin));
        nearest.setMin(tree->unQuantize(node.m_quantizedAabbMax));
        if ((nearest - center).length2() > clear2) {
            i = past;
            continue;
        }
        ++i;
        if (!node.isLeafNode()) continue;
        btVector3 corners[3];
        if (!detail::MeshTriangleCorners(triangles, node.getPartId(), node.getTriangleIndex(), corners)) return std::nullopt;
        if ((ClosestPointOnTriangle(p, FromBt(corners[0]), FromBt(corners[1]), FromBt(corners[2])) - p).sqrMagnitude() <=
            radius2) {
            return true;
        }
    }
    return false;
}

}  // namespace

PhysicsWorld::QueryBox PhysicsWorld::QueryBounds() const {
    btVector3 lo, hi;
    backend_->broadphase.getBroadphaseAabb(lo, hi);
    QueryBox box;
    for (int k = 0; k < 3; ++k) {
        box.low[k] = lo[k] - 1.0f;
        box.high[k] = hi[k] + 1.0f;
    }
    return box;
}

float PhysicsWorld::ClipRay(const QueryBox& box, Vector3 origin, Vector3 direction, float maxDistance) {
    // Slab test, the axes by plain index: every query ray comes through here.
    const float start[3] = {origin.x, origin.y, origin.z};
    const float along[3] = {direction.x, direction.y, direction.z};
    float enter = 0.0f;
    float exit = maxDistance;
    for (int k = 0; k < 3; ++k) {
        const float from = start[k];
        const float low = box.low[k];
        const float high = box.high[k];
        if (std::fabs(along[k]) < 1e-12f) {
            if (from < low || from > high) return 0.0f;
            continue;
        }
        float t0 = (low - from) / along[k];
        float t1 = (high - from) / along[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
    }
    return enter <= exit ? exit : 0.0f;
}

namespace {

// Bullet's Intersect of two bounds (false where a bound is NaN), its six comparisons at once: the walks of
// the broadphase ask it of every node they meet.
bool Overlaps(const btDbvtAabbMm& a, const btDbvtAabbMm& b) {
#if defined(__SSE__)
    const __m128 low = _mm_cmple_ps(_mm_loadu_ps(a.Mins()), _mm_loadu_ps(b.Maxs()));
    const __m128 high = _mm_cmple_ps(_mm_loadu_ps(b.Mins()), _mm_loadu_ps(a.Maxs()));
    return (_mm_movemask_ps(_mm_and_ps(low, high)) & 7) == 7;
#else
    return Intersect(a, b);
#endif
}

QueryRules RulesFor(int layerMask, QueryTriggerInteraction triggers) {
    QueryRules rules;
    rules.layerMask = layerMask;
    rules.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
    return rules;
}

// What a wheel's ray may meet: anything solid but its own body. Each wheel narrows it to its layer.
QueryRules WheelRules(const Rigidbody* body) {
    QueryRules rules;
    rules.hitTriggers = false;
    rules.ignore = body;
    return rules;
}

}  // namespace

bool PhysicsWorld::QueryRay(const QueryBox& box, Vector3 origin, Vector3 direction, float maxDistance, Vector3& end) {
    const Vector3 dir = direction.normalized();
    const float length = dir == Vector3::zero() || !(maxDistance > 0.0f) ? 0.0f : ClipRay(box, origin, dir, maxDistance);
    if (length <= 0.0f) return false;
    end = origin + dir * length;
    return true;
}

bool PhysicsWorld::RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers, const Transform* passOver, RaycastHit* hit) {
    Vector3 end;
    if (!QueryRay(QueryBounds(), origin, direction, maxDistance, end)) return false;
    QueryRules rules = RulesFor(layerMask, triggers);
    rules.passOver = passOver;
    Backend::RayCollector collector(rules, ToBt(origin), ToBt(end), false);
    collector.anyHit = hit == nullptr;
    backend_->RayTest(collector);
    if (!collector.hasHit()) return false;
    if (hit) *hit = collector.closest;
    return true;
}

void PhysicsWorld::RaycastFan(Vector3 origin, std::span<Physics::FanRay> rays, int layerMask,
                              QueryTriggerInteraction triggers, const Transform* passOver) {
    // Room for the rounding between the gathering box and each ray's own bounds tests.
    constexpr btScalar kSlack = 0.01f;
    QueryRules rules = RulesFor(layerMask, triggers);
    rules.passOver = passOver;
    const btVector3 from = ToBt(origin);
    btVector3 low = from, high = from;
    std::vector<std::optional<btVector3>>& ends = backend_->fanEnds;
    ends.assign(rays.size(), std::nullopt);
    const QueryBox world = QueryBounds();
    for (std::size_t i = 0; i < rays.size(); ++i) {
        rays[i].hit = false;
        Vector3 end;
        if (!QueryRay(world, origin, rays[i].direction, rays[i].maxDistance, end)) continue;
        ends[i] = ToBt(end);
        low.setMin(*ends[i]);
        high.setMax(*ends[i]);
    }
    // Every object a ray of the fan reaches has bounds touching the fan's box; those the rules turn away
    // are left out once for all the rays.
    const btVector3 slack(kSlack, kSlack, kSlack);
    std::vector<const btDbvtNode*>& leaves = backend_->fan;
    backend_->LeavesTouching(btDbvtVolume::FromMM(low - slack, high + slack), rules, leaves);
    // Nothing in reach, which is most fans away from the walls and the other racers: every ray misses.
    if (leaves.empty()) return;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        if (!ends[i]) continue;
        // Most rays of a fan with something in reach pass by it: a ray whose own box, with the same room,
        // touches none of the leaves crosses none of them.
        btVector3 rayLow = from, rayHigh = from;
        rayLow.setMin(*ends[i]);
        rayHigh.setMax(*ends[i]);
        const btDbvtVolume reach = btDbvtVolume::FromMM(rayLow - slack, rayHigh + slack);
        if (std::none_of(leaves.begin(), leaves.end(), [&reach](const btDbvtNode* leaf) { return Overlaps(leaf->volume, reach); }))
            continue;
        Backend::RayCollector collector(rules, from, *ends[i], false);
        Backend::RayTest(leaves, collector);
        rays[i].hit = collector.hasHit();
        if (rays[i].hit) rays[i].hitInfo = collector.closest;
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    Vector3 end;
    if (!QueryRay(QueryBounds(), origin, direction, maxDistance, end)) return {};
    Backend::RayCollector collector(RulesFor(layerMask, triggers), ToBt(origin), ToBt(end), true);
    backend_->RayTest(collector);
    std::sort(collector.hits.begin(), collector.hits.end(),
              [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return std::move(collector.hits);
}

// Both of the broadphase's trees, each depth first with the second child first: Bullet's own walk, whose
// order of leaves also settles ties between equal hits. A node is asked as it goes on the stack, not as it
// comes off, so that the many turned away are never stacked: the same walk for a test that takes no node
// whose parent it turns away and takes no more as the walk goes on, if `reached` asks a leaf again.
template <class Enters, class Reached>
void PhysicsWorld::Backend::Walk(Enters enters, Reached reached) {
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root || !enters(*tree.m_root)) continue;
        // Each level down leaves at most one node waiting: room for the deepest tree its leaves can make.
        const std::size_t room = static_cast<std::size_t>(tree.m_leaves) + 1;
        if (walk.size() < room) walk.resize(room);
        const btDbvtNode** const bottom = walk.data();
        const btDbvtNode** top = bottom;
        *top++ = tree.m_root;
        while (top != bottom) {
            const btDbvtNode* node = *--top;
            if (node->isinternal()) {
                if (enters(*node->childs[0])) *top++ = node->childs[0];
                if (enters(*node->childs[1])) *top++ = node->childs[1];
            } else {
                reached(*node);
            }
        }
    }
}

void PhysicsWorld::Backend::LeavesTouching(const btDbvtVolume& box, const QueryRules& rules,
                                           std::vector<const btDbvtNode*>& leaves) {
    leaves.clear();
    const btVector3 nowhere(0, 0, 0);
    const RayCollector rulesOnly(rules, nowhere, nowhere, false);
    Walk([&box](const btDbvtNode& node) { return Overlaps(node.volume, box); },
         [&leaves, &rulesOnly](const btDbvtNode& leaf) {
             if (rulesOnly.needsCollision(static_cast<btBroadphaseProxy*>(leaf.data))) leaves.push_back(&leaf);
         });
}

// A query ray as btCollisionWorld::rayTest sees it: the same test against a tree node's bounds and the same
// shape test of a leaf's object.
struct PhysicsWorld::Backend::RayLine {
    explicit RayLine(RayCollector& collector) : collector(collector) {
        btVector3 direction = collector.to - collector.from;
        direction.normalize();
        inverse = btVector3(direction[0] == 0 ? BT_LARGE_FLOAT : 1 / direction[0],
                            direction[1] == 0 ? BT_LARGE_FLOAT : 1 / direction[1],
                            direction[2] == 0 ? BT_LARGE_FLOAT : 1 / direction[2]);
        for (int k = 0; k < 3; ++k) signs[k] = inverse[k] < 0;
        reach = direction.dot(collector.to - collector.from);
        from.setIdentity();
        from.setOrigin(collector.from);
        to.setIdentity();
        to.setOrigin(collector.to);
    }
    // Whether the ray crosses the node's bounds, and how far along it enters them.
    bool Crosses(const btDbvtNode& node, btScalar& enter) const {
        const btVector3 bounds[2] = {node.volume.Mins(), node.volume.Maxs()};
        enter = 1;
        return btRayAabb2(collector.from, inverse, signs, bounds, enter, 0, reach);
    }
    void Test(const btDbvtNode& leaf) const {
        auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf.data)->m_clientObject);
        if (!collector.needsCollision(object->getBroadphaseHandle())) return;
        if (!collector.convexCast && TestPrimitives(*object)) return;
        btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), object->getWorldTransform(),
                                        collector);
    }
    // Boxes, spheres and capsules, standalone or a body's children, are met exactly: Bullet's convex cast
    // reports hits well off a box. False, having tested nothing, for an object with any other shape.
    bool TestPrimitives(const btCollisionObject& object) const {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& pose = object.getWorldTransform();
        if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            if (!detail::IsPrimitive(shape)) return false;
            TestPrimitive(object, shape, pose, -1);
            return true;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const int count = compound.getNumChildShapes();
        for (int i = 0; i < count; ++i) {
            if (!detail::IsPrimitive(*compound.getChildShape(i))) return false;
        }
        for (int i = 0; i < count; ++i) {
            // A child the rules turn away (a trigger, another layer) is not worth its test.
            const Collider* c = Resolve(&object, i);
            if (c && collector.Accepts(*c)) {
                TestPrimitive(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
            }
        }
        return true;
    }
    // Handed on as Bullet hands a convex hit on: a compound child's index as the triangle index of part -1.
    void TestPrimitive(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                       int child) const {
        const btTransform toLocal = pose.inverse();
        btScalar fraction;
        btVector3 normal;
        if (!detail::RayEntersPrimitive(shape, toLocal * collector.from, toLocal * collector.to, fraction, normal) ||
            fraction > collector.m_closestHitFraction) {
            return;
        }
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &info : nullptr, pose.getBasis() * normal, fraction);
        collector.addSingleResult(hit, true);
    }

    RayCollector& collector;
    btVector3 inverse;
    unsigned signs[3];
    btScalar reach;
    btTransform from, to;
};

void PhysicsWorld::Backend::RayTest(const std::vector<const btDbvtNode*>& leaves, RayCollector& collector,
                                    const detail::WheelGround* ground) {
    const RayLine line(collector);
    btScalar enter;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        if (collector.m_closestHitFraction == 0) return;
        const btDbvtNode& leaf = *leaves[i];
        // A wheel ray tries the triangles gathered under its body first; the leaf's own test is the fallback.
        if (line.Crosses(leaf, enter) && !(ground && ground->RayTest(i, collector.from, collector.to, collector))) {
            line.Test(leaf);
        }
    }
}

void PhysicsWorld::Backend::RayTest(RayCollector& collector) {
    const RayLine line(collector);
    // A subtree the ray enters past the nearest hit so far cannot hold a nearer one (its bounds hold its
    // shapes with room to spare; the slack covers rounding).
    constexpr btScalar kSlack = 1e-3f;
    const auto reachable = [&](const btDbvtNode& node) {
        btScalar enter;
        return collector.m_closestHitFraction > 0 && line.Crosses(node, enter) &&
               enter <= collector.m_closestHitFraction * line.reach + kSlack;
    };
    // A leaf stacked before a nearer hit came may lie past it now.
    Walk(reachable, [&](const btDbvtNode& leaf) {
        if (reachable(leaf)) line.Test(leaf);
    });
}

void PhysicsWorld::GatherWheelGround(const Rigidbody* body) {
    // Room for the rounding between these rays and the wheels' own; a ray past it is tested as any other.
    constexpr btScalar kSlack = 0.05f;
    // How far ahead of the body, in seconds at its speed, a mesh's triangles are gathered.
    constexpr float kLead = 0.1f;
    std::vector<detail::WheelGround>& grounds = backend_->wheelGrounds;
    const std::uint64_t step = backend_->wheelSteps;
    if (!body) {
        backend_->wheelGround = nullptr;
        ++backend_->wheelSteps;
        return;
    }
    // The body's own, else one no body gathered in this step or the last (its body gone or asleep).
    auto ground = std::find_if(grounds.begin(), grounds.end(), [body](const auto& g) { return g.body == body; });
    if (ground == grounds.end()) {
        ground = std::find_if(grounds.begin(), grounds.end(), [step](const auto& g) { return g.usedStep + 1 < step; });
    }
    if (ground == grounds.end()) ground = grounds.emplace(grounds.end());
    ground->body = body;
    ground->usedStep = step;
    backend_->wheelGround = &*ground;
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), high = -low;
    // The wheels are placed for the step.
    for (const WheelCollider* w : body->state_->wheels) {
        const Vector3 origin = w->state_->origin;
        for (const Vector3 end : {origin, origin - w->state_->up * w->RayLength()}) {
            low.setMin(ToBt(end));
            high.setMax(ToBt(end));
        }
    }
    // What no wheel ray of the body tests (the body itself, triggers) is left out once for all its wheels.
    backend_->LeavesTouching(btDbvtVolume::FromMM(low, high), WheelRules(body), ground->leaves);
    const btVector3 slack(kSlack, kSlack, kSlack);
    ground->GatherTriangles(low - slack, high + slack, ToBt(body->velocity() * kLead));
}

bool PhysicsWorld::WheelRay(Vector3 origin, Vector3 direction, float length, const Rigidbody* ignore, int layer,
                            RaycastHit* hit) {
    if (!(length > 0.0f)) return false;
    QueryRules rules = WheelRules(ignore);
    rules.matrixLayer = layer;
    Backend::RayCollector collector(rules, ToBt(origin), ToBt(origin + direction * length), false);
    // Wheels keep Bullet's cast on boxes, spheres and capsules, which misses a top within a centimetre of the
    // wheel's top and finds the others up to a centimetre short. Exact, they turn the races further than the
    // other rays do (an opponent of level 5 no longer finishes, the boss wins its race after four put-backs):
    // the suspension is to be judged with them first.
    collector.convexCast = true;
    const detail::WheelGround* ground = backend_->wheelGround;
    if (ignore && ground && ground->body == ignore) {
        Backend::RayTest(ground->leaves, collector, ground);
    } else {
        backend_->RayTest(collector);
    }
    if (!collector.hasHit()) return false;
    *hit = collector.closest;
    return true;
}

std::vector<Collider*> PhysicsWorld::Backend::Overlap(btCollisionShape& shape, Vector3 position,
                                                      Quaternion rotation, int layerMask,
                                                      QueryTriggerInteraction triggers) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(position, rotation));
    OverlapCollector collector(RulesFor(layerMask, triggers), &query);
    world.contactTest(&query, collector);
    return std::move(collector.found);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                int layerMask, QueryTriggerInteraction triggers) {
    btBoxShape box(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    box.setMargin(0.0f);
    return backend_->Overlap(box, center, orientation, layerMask, triggers);
}

// A standalone triangle mesh (a road) is tested triangle by triangle up to the first one within reach, in
// place of the contact test's full manifold over every triangle under the sphere: a wide sphere over a
// finely swept road is the opponents' off-road test of every airborne physics step.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers, bool firstOnly) {
    radius = std::fabs(radius);
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(ToBt(position, Quaternion::identity()));
    const QueryRules rules = RulesFor(layerMask, triggers);
    Backend::OverlapCollector collector(rules, &query);
    const btVector3 center = ToBt(position), reach(radius, radius, radius);
    // The objects whose bounds touch the sphere's, in the broadphase's own order, those the rules turn away
    // left out in the same walk: most of them are other layers' (the opponents' off-road test asks for roads).
    std::vector<const btDbvtNode*>& leaves = backend_->sphere;
    backend_->LeavesTouching(btDbvtVolume::FromMM(center - reach, center + reach), rules, leaves);
    for (const btDbvtNode* leaf : leaves) {
        if (firstOnly && !collector.found.empty()) break;
        auto* object = static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf->data)->m_clientObject);
        auto* mesh = dynamic_cast<btBvhTriangleMeshShape*>(object->getCollisionShape());
        if (!mesh) {
            backend_->world.contactPairTest(&query, object, collector);
            continue;
        }
        const btVector3 local = object->getWorldTransform().invXform(center);
        std::optional<bool> touched = SphereTouchesTree(*mesh, local, radius);
        if (!touched) {
            SphereTouchesTriangles touch(local, radius);
            // Bullet's tree walk cannot be cut short: the triangles in the cube inside the sphere, which touch
            // it most likely, are tried on their own first.
            const btVector3 inner = reach * btScalar(0.57735f);
            mesh->processAllTriangles(&touch, local - inner, local + inner);
            if (!touch.touched) mesh->processAllTriangles(&touch, local - reach, local + reach);
            touched = touch.touched;
        }
        Collider* c = *touched ? Backend::Resolve(object, -1) : nullptr;
        if (c && collector.rays.Accepts(*c) && std::find(collector.found.begin(), collector.found.end(), c) == collector.found.end())
            collector.found.push_back(c);
    }
    return std::move(collector.found);
}

}  // namespace engine
