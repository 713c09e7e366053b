/*
 * Tells the engine's type registry which physics components and value structs exist, which of
 * their fields go by name and which types build on Collider. It is one function of registrations
 * that keeps no state of its own.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/assets/Fields.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {

void RegisterPhysicsModule() {
    SR_TYPE(BoxCollider, center, size).Base<Collider>();
    SR_TYPE(CapsuleCollider, center, radius, height, direction).Base<Collider>();
    // isTrigger is listed once on the base; the box, capsule, sphere and mesh colliders name
    // Collider as their base instead of listing it again.
    SR_TYPE(Collider, isTrigger);
    SR_TYPE(FixedJoint, connectedBody, breakForce, breakTorque, enableCollision);
    // No field is listed for the mesh collider: its sharedMesh is set in code, for instance
    // through ReceiveMesh.
    SR_TYPE(MeshCollider).Base<Collider>();
    SR_TYPE(SphereCollider, center, radius).Base<Collider>();
    SR_TYPE(JointSpring, spring, damper, targetPosition);
    // isKinematic goes through its setter, which zeroes the motion.
    SR_TYPE(Rigidbody, mass, drag, angularDrag, useGravity, maxAngularVelocity, constraints)
        .Setter("isKinematic", &Rigidbody::SetIsKinematic);
    SR_TYPE(WheelFrictionCurve, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness);
    SR_TYPE(WheelCollider, center, radius, suspensionDistance, suspensionSpring, forceAppPointDistance, mass,
            wheelDampingRate, forwardFriction, sidewaysFriction, motorTorque, brakeTorque, steerAngle);
}

}  // namespace engine
