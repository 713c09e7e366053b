#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Component;
class FixedJoint;
class Rigidbody;
class Transform;
class WheelCollider;

// The module's engine room over one Bullet world: keeps the Bullet objects in step with the components and
// their transforms, runs the fixed step (wheels, queued forces, simulation, write-back) and turns contacts
// into trigger and collision callbacks. Components register themselves; game code uses Physics and the
// components, not this class. Everything that speaks Bullet is in bullet/.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(WheelCollider& wheel);
    void Remove(WheelCollider& wheel);
    void Add(FixedJoint& joint);
    void Remove(FixedJoint& joint);

    // One fixed step of `dt` seconds; callbacks are collected for DeliverCallbacks.
    void Step(float dt);
    void DeliverCallbacks();
    // Brings the Bullet world up to date with the components and transforms before a query: in full when a
    // physics component came or went since the last sync, else only the colliders whose transforms changed
    // (their settings with them), nearly free when none did. Other colliders' settings are read at
    // the next step, which always syncs in full.
    void Sync();

    // Queries on the world as last synced. A collider hit more than once counts once, by its nearest hit;
    // results come nearest first.
    bool RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                        QueryTriggerInteraction triggers, const Transform* passOver, RaycastHit* hit);
    void RaycastFan(Vector3 origin, std::span<Physics::FanRay> rays, int layerMask, QueryTriggerInteraction triggers,
                    const Transform* passOver);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                      QueryTriggerInteraction triggers);
    // With `firstOnly`, no more than the first collider found.
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers, bool firstOnly = false);
    // The wheel's own ray: solid colliders only, none of `ignore`'s, none on layers `layer` does not meet.
    // Inside the step, the rays of one body's wheels share one look-up of what lies around them.
    bool WheelRay(Vector3 origin, Vector3 direction, float length, const Rigidbody* ignore, int layer,
                  RaycastHit* hit);

    void LayerMatrixChanged();

    // The body a component on this object belongs to: the nearest Rigidbody at or above it that is enabled.
    static Rigidbody* OwnerOf(const Component& component);
    // The change of the body's velocity that its queued pushes and gravity make over a step of `dt` (the
    // wheels need only the linear one; the angular one is private below).
    static Vector3 QueuedLinearChange(const Rigidbody& body, float dt);

private:
    PhysicsWorld();
    void Clear();
    // Bullet's broadphase tree, pair cache and object order keep the traces of what came and went, and they
    // decide the order contacts are solved in: the first body after none (the next level's) starts a fresh
    // Bullet world, which takes the colliders still there at the next sync, so a level raced again is the
    // same race.
    void Restart();

    // Bullet's world, and the callbacks Bullet calls into it.
    struct Backend;

    // A pair of colliders, a being the one with the lower instance id.
    struct PairKey {
        int a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    // A pair touching after a step.
    struct Touch {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger = false;
        bool found = false;  // touching again after the next step (while its events are made)
    };
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 relativeVelocity;  // of b relative to a
        Vector3 impulse;           // on a
        // Its contacts in eventContacts_, as a sees them: normals toward a, impulses on a.
        std::size_t firstContact = 0, contactCount = 0;
    };

    void SyncAll();
    // Colliders (all, or only those whose transforms changed since they were last synced), then bodies,
    // wheels and joints.
    void SyncComponents(bool movedOnly);
    // A collider whose transform stamp or settings hash is not what it was last synced with.
    void SyncCollider(Collider& collider, std::uint64_t stamp, std::uint64_t settings);
    void Bind(Collider& collider, Rigidbody* owner, Vector3 scale, std::uint64_t settings);
    void Unbind(Collider& collider);
    void UpdatePose(Collider& collider);
    void UpdateMassProperties(Rigidbody& body);
    void Teleport(Rigidbody& body);
    void AddBodyToWorld(Rigidbody& body);
    void RemoveBodyFromWorld(Rigidbody& body);
    // Drops and finds again every pair of the object, through the filter (after a layer change).
    void Refilter(Collider& collider);
    void ForgetPairs(const Collider& collider);
    void SyncWheel(WheelCollider& wheel);
    // Finds what the wheel rays of `body` can meet, for WheelRay to test only that; null forgets it.
    void GatherWheelGround(const Rigidbody* body);
    void SyncJoint(FixedJoint& joint);
    void RemoveConstraint(FixedJoint& joint);
    void Integrate(Rigidbody& body, float dt);
    static Vector3 QueuedAngularChange(const Rigidbody& body, float dt);
    // Freezes and the angular speed cap on the body's velocities; `rotation` is the body's in Bullet.
    void ApplyConstraints(Rigidbody& body, Quaternion rotation);
    void WriteBack(Rigidbody& body);
    void StepJoints();
    // Puts to sleep the bodies without wheels that have come to rest.
    void SleepResting(float dt);
    // Puts to sleep the bodies that have fallen off the level for good.
    void SleepFallen();
    void CollectContacts();
    // The contact hooks (as bits) that the components on the collider's object and on its body's object
    // declare.
    static unsigned DeclaredHooks(Collider& collider, Rigidbody* body);
    // The world's bounds, a metre larger, to which query rays are clipped so long rays keep their precision.
    struct QueryBox {
        float low[3], high[3];
    };
    QueryBox QueryBounds() const;
    // Ray length within `box`; 0 when the ray misses it.
    static float ClipRay(const QueryBox& box, Vector3 origin, Vector3 direction, float maxDistance);
    // Where a query ray ends, clipped to `box`; false when it misses it.
    static bool QueryRay(const QueryBox& box, Vector3 origin, Vector3 direction, float maxDistance, Vector3& end);

    std::unique_ptr<Backend> backend_;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<FixedJoint*> joints_;

    std::vector<Touch> touching_;      // after the last step, in the order their events went
    std::vector<Touch> touchingNext_;  // storage kept between steps
    std::vector<Event> events_;
    std::vector<ContactPoint> eventContacts_;
    // What a delivery works in, kept between deliveries.
    std::vector<Event> delivering_;
    std::vector<ContactPoint> deliveringContacts_;
    std::vector<Component*> listed_;
    Collision collisionForA_, collisionForB_;
    std::uint64_t ownerEpoch_ = 1;  // grows when a body comes or goes, or any transform changes parent
    std::uint64_t ownerHierarchy_ = 0;  // the transforms' hierarchy stamp it was last raised for
    std::uint64_t wheelsEpoch_ = 0;     // the owner epoch every wheel's body was looked up for
    bool refilterAll_ = false;
    // What the last sync saw: the newest transform stamp (and watched one: the transforms of colliders and
    // bodies), and whether components came or went since.
    std::uint64_t syncedTransforms_ = 0;
    std::uint64_t syncedWatched_ = 0;
    bool membersChanged_ = true;
};

}  // namespace engine
