/*
 * Answers physics queries and holds the global settings. A query first calls Sync, so Bullet's
 * objects match the transforms at the moment of the call, and then passes its arguments on to
 * PhysicsWorld. The settings sit in one function-local struct which the world reads back through
 * the getters while it steps and filters. Gravity and the trigger default are read at use, so
 * changing them needs no notice; a change of the layer matrix is announced to the world, because
 * pairs already accepted there were judged by the old one.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct Settings {
    Vector3 gravity = kDefaultGravity;
    bool queriesHitTriggers = true;
    // The matrix is kept symmetric, so a lookup may name the layers in either order: ignoring 3
    // and 5 sets bit 5 of row 3 and bit 3 of row 5.
    std::array<std::uint32_t, 32> ignored{};  // bit j of row i: layers i and j do not collide
};

Settings& settings() {
    static Settings s;
    return s;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

Vector3 Physics::gravity() { return settings().gravity; }
void Physics::SetGravity(Vector3 value) { settings().gravity = value; }
bool Physics::queriesHitTriggers() { return settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { settings().queriesHitTriggers = value; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return world.RaycastClosest(origin, direction, maxDistance, layerMask, triggers, nullptr, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers, const Transform* passOver) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return world.RaycastClosest(origin, direction, maxDistance, layerMask, triggers, passOver, &hitInfo);
}

void Physics::RaycastFan(Vector3 origin, std::span<FanRay> rays, int layerMask, QueryTriggerInteraction triggers,
                         const Transform* passOver) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    world.RaycastFan(origin, rays, layerMask, triggers, passOver);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return world.RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    // The full list comes sorted by distance, so cutting it short keeps the nearest hits: with
    // five hits and room for three, the three closest are written and 3 is returned. Entries of
    // `results` past the count keep their old contents.
    const std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return world.OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return world.OverlapSphere(position, radius, layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return !world.OverlapSphere(position, radius, layerMask, triggers, true).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Log::ErrorF("Physics.IgnoreLayerCollision: layers must be 0..31, got {0} and {1}", layer1, layer2);
        return;
    }
    auto& m = settings().ignored;
    const bool was = (m[layer1] >> layer2) & 1u;
    // Setting what already holds returns here, which spares the world from filtering its bound
    // colliders again.
    if (was == ignore) return;
    if (ignore) {
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    } else {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    }
    PhysicsWorld::Get().LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // A layer out of range answers false, meaning the pair collides, and is not logged. The check
    // also keeps the shift below 32 bits, beyond which it would be undefined.
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (settings().ignored[layer1] >> layer2) & 1u;
}

void Physics::ResetSettings() { settings() = Settings{}; }

}  // namespace engine
