#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/assets/Fields.h"

namespace engine {

FixedJoint::~FixedJoint() {
    if (state_->inWorld) PhysicsWorld::Get().Remove(*this);
}

void FixedJoint::OnEnable() { PhysicsWorld::Get().Add(*this); }

void FixedJoint::OnDisable() { PhysicsWorld::Get().Remove(*this); }

SR_COMPONENT(FixedJoint, connectedBody, breakForce, breakTorque, enableCollision)

}  // namespace engine
