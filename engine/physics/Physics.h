#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Transform;

// World-wide physics settings and queries. Queries see the transforms as they are at the call. A ray that
// starts inside a convex collider does not hit it; mesh colliders are two-sided. Layer masks select colliders
// by their object's layer.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    // What QueryTriggerInteraction::UseGlobal means; true unless set.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The closest hit; with `passOver`, the closest whose hit transform (RaycastHit::transform) is neither
    // `passOver` nor under it, so a vehicle's own colliders never stand in the way of its rays.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Transform* passOver = nullptr);
    // One ray of a fan: its direction and length, and what it met.
    struct FanRay {
        Vector3 direction;
        float maxDistance = Infinity;
        bool hit = false;
        RaycastHit hitInfo;
    };
    // Closest-hit rays from one origin under the same rules, each answered as Raycast answers it: what they
    // can meet is looked up once for all of them.
    static void RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const Transform* passOver = nullptr);
    // Every collider the ray meets (its nearest hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest results.size() of those into `results`; returns how many were written.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside the box or sphere, each once.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(),
                                             int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches or lies inside the sphere; stops at the first one found.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix (every pair collides until told otherwise). It filters contacts, triggers
    // and wheel rays; queries go by their layer masks.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

private:
    friend class PhysicsWorld;
    // Back to the defaults (Runtime::Reset).
    static void ResetSettings();
};

}  // namespace engine
