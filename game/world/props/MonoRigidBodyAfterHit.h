#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

class MonoRigidBodyAfterHitGroup;

// One piece of a stack held by a fixed joint that a hard enough hit breaks; it can be put back and joined again.
class MonoRigidBodyAfterHit : public engine::Component {
public:
    static constexpr const char* CAR_TAG = "Car";

    engine::Ref<engine::FixedJoint> joint;
    float breakForce = 0;
    float breakTorque = 0;
    engine::Ref<MonoRigidBodyAfterHitGroup> group;
    engine::Quaternion originalRotation;
    engine::Ref<engine::Rigidbody> jointTarget;
    engine::Vector3 originalPosition;
    engine::Ref<engine::Rigidbody> selfRigidBody;

    void BreakJoint();
    void ResetJoint();
    void ResetPositionAndRotation();
};

// The pieces of one stack, broken or put back together.
class MonoRigidBodyAfterHitGroup : public engine::Component {
public:
    std::vector<engine::Ref<MonoRigidBodyAfterHit>> objectList;

    void OnHit();
    // Breaks everything, puts every piece back where it stood and joins them again one physics step later.
    void ResetAllRigidBody();

private:
    engine::Task<> RejoinNextStep();
};
