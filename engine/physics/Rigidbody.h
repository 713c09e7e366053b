#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class Collider;
class PhysicsWorld;
class WheelCollider;

// A simulated body. Its colliders are the solid colliders on its object and below it (down to the next
// Rigidbody). Forces, torques and velocity changes queue until the next physics step; writing the velocity
// replaces the stored one and leaves the queue alone. Writing the object's transform teleports the body.
// Velocities are in world axes, angular velocity in radians per second.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    // Each step the velocity is scaled by max(0, 1 - step × drag), after the step's forces are added.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Radians per second.
    float maxAngularVelocity = 7.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    bool isKinematic() const { return kinematic_; }
    // Becoming kinematic zeroes both velocities and drops what is queued.
    void SetIsKinematic(bool value);

    // Zero while kinematic.
    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    // Of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // In the transform's local frame; computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // The force at that point, and the torque it makes about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    std::optional<ContentProblem> CheckContent() const override;

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend class WheelCollider;

    // What is queued for the next step, by how the step turns it into a velocity change.
    struct Queued {
        Vector3 force, acceleration, impulse, velocityChange;
        Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
    };
    struct State {
        // Read by every sync of every body, next to mass and kinematic_: the loop over them all is bound by memory.
        bool inWorld = false;     // enabled: registered with the physics world
        bool inBullet = false;    // added to the Bullet world
        bool shapeDirty = true;   // children changed: mass properties to compute again
        bool builtKinematic = false;
        bool fallen = false;      // far below the level: asleep, and only a teleport wakes it
        float builtMass = -1.0f;
        RigidbodyConstraints builtConstraints = RigidbodyConstraints::None;
        std::uint64_t seenStamp = 0;
        detail::BackendPtr<detail::BackendBody> native = detail::NewBody();
        std::vector<Collider*> children;   // in compound child order
        std::vector<Collider*> parts;      // triggers and meshes moving with the body
        std::vector<WheelCollider*> wheels;
        Queued queued;
        float restTime = 0.0f;  // how long its kinetic energy has been under the sleeping one
        // The centre of mass in the body's frame (the transform's position and rotation, unscaled).
        bool hasCenterOfMass = false;
        Vector3 setCenter;        // when set
        Vector3 center;           // in use
        Vector3 preStepVelocity, preStepAngularVelocity;  // what the step's contacts met
    };

    void Queue(Vector3 linear, ForceMode mode);
    void QueueAngular(Vector3 angular, ForceMode mode);
    // A force at a point that leaves a sleeping body asleep (the wheels' own, each step), about the centre of
    // mass given or the body's own.
    void QueueQuietly(Vector3 force, Vector3 position, Vector3 centerOfMass);
    void QueueQuietly(Vector3 force, Vector3 position) { QueueQuietly(force, position, worldCenterOfMass()); }

    bool kinematic_ = false;
    detail::FreshOnCopy<State> state_;
};

}  // namespace engine
