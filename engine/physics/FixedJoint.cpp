#include "engine/physics/FixedJoint.h"

#include "engine/physics/ContentRules.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/assets/Fields.h"

namespace engine {

FixedJoint::~FixedJoint() {
    if (state_->inWorld) PhysicsWorld::Get().Remove(*this);
}

void FixedJoint::OnEnable() { PhysicsWorld::Get().Add(*this); }

void FixedJoint::OnDisable() { PhysicsWorld::Get().Remove(*this); }

std::optional<Component::ContentProblem> FixedJoint::CheckContent() const {
    return FirstBroken({{"breakForce", breakForce >= 0.0f, "must not be negative"},
                        {"breakTorque", breakTorque >= 0.0f, "must not be negative"}});
}

}  // namespace engine
