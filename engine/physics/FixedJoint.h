#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsBackend.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Holds the Rigidbody on its object fixed to connectedBody (or to the world when none), in the relative pose
// they have when the joint first steps. The anchor is the object's origin. When the force or the torque about
// the anchor that it has to carry exceeds breakForce or breakTorque, the joint breaks and the component is
// destroyed.
class FixedJoint : public Component {
public:
    ~FixedJoint() override;

    Ref<Rigidbody> connectedBody;
    float breakForce = std::numeric_limits<float>::infinity();   // N
    float breakTorque = std::numeric_limits<float>::infinity();  // N·m
    // Whether the two bodies still collide with each other.
    bool enableCollision = false;

    bool isBroken() const { return state_->broken; }

    void OnEnable() override;
    void OnDisable() override;
    std::optional<ContentProblem> CheckContent() const override;

private:
    friend class PhysicsWorld;

    struct State {
        detail::BackendPtr<detail::BackendJoint> native;  // the constraint, while the joint holds
        Rigidbody* self = nullptr;
        Rigidbody* other = nullptr;
        bool collisionBuilt = false;
        bool inWorld = false;
        bool broken = false;
    };
    detail::FreshOnCopy<State> state_;
};

}  // namespace engine
