#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// A wheel of the Rigidbody at or above its object, simulated by a ray: the wheel's origin (its transform's
// position plus center) is the top of the suspension, and each step a ray goes down the wheel's up axis over
// suspensionDistance + radius. On a hit the suspension pushes the body along the wheel's up (never pulls; past
// its travel it holds as a contact would, so the body rides on its wheels however hard it is pressed) and
// the tyre's forward and sideways friction, from its slip and the suspension load, act at the contact.
// Wheels raise no trigger or collision callbacks; a kinematic body's wheels apply nothing.
class WheelCollider : public Component {
public:
    ~WheelCollider() override;

    Vector3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    // The spring carries the wheel's share of the body's weight at targetPosition (0 extended, 1 compressed).
    JointSpring suspensionSpring;
    // Where the forces act: this far above the bottom of the wheel at its rest position.
    float forceAppPointDistance = 0.0f;
    float mass = 20.0f;
    // Torque against the wheel's spin per radian per second.
    float wheelDampingRate = 0.25f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;  // N·m, positive drives forward
    float brakeTorque = 0.0f;  // N·m, against the spin
    float steerAngle = 0.0f;   // degrees about the wheel's up

    bool isGrounded() const { return state_->grounded; }
    // Revolutions per minute, signed; the wheel spins freely under torque in the air.
    float rpm() const;
    // The share of the body's mass this wheel carries.
    float sprungMass() const;
    Rigidbody* attachedRigidbody() const { return state_->body; }

    // False, leaving `hit` alone, when the wheel does not touch ground.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel's centre and its rotation (steer and spin included).
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The centre alone, for a wheel drawn without the collider's rotation.
    Vector3 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    std::optional<ContentProblem> CheckContent() const override;

private:
    friend class PhysicsWorld;

    // The body's motion as the step found it, the same for all of its wheels.
    struct Carrier {
        Vector3 centerOfMass;  // in the world
        Vector3 velocity, angularVelocity;
        // The body's transform when it is a root: the pose of a wheel right below it follows from the two
        // local poses, without the wheel's matrices made again every step.
        const Transform* root = nullptr;
        // What the step's queued pushes and gravity add to the velocity before the wheels push back.
        Vector3 pushed;
    };

    // The wheel's pose for this step, for the ground's gathering and for Simulate.
    void Place(const Carrier& carrier);
    // One step of the wheel on `body` from its pose: the ray, the forces (queued on the body) and the spin.
    void Simulate(Rigidbody& body, const Carrier& carrier, float dt, Vector3 gravity);
    Vector3 Origin() const;
    // How far down from Origin() the wheel's ray reaches: its travel and its radius.
    float RayLength() const;

    struct State {
        Rigidbody* body = nullptr;
        std::uint64_t ownerEpoch = 0;  // the world's owner epoch `body` was looked up for
        bool inWorld = false;
        bool grounded = false;
        WheelHit hit;
        float angularVelocity = 0.0f;  // rad/s
        float spinAngle = 0.0f;        // degrees
        float compression = 0.0f;      // m, 0 fully extended
        float lastMotorTorque = 0.0f;
        float lastBrakeTorque = 0.0f;
        // Placed for the step: the top of the suspension and the wheel's rotation and up.
        Vector3 origin, up;
        Quaternion rotation;
    };
    detail::FreshOnCopy<State> state_;
};

}  // namespace engine
