/*
 * Takes a stack of joined pieces apart and rebuilds it. A group reset destroys the joints, moves
 * the pieces to their stored pose as resting kinematic bodies, and one fixed step later gives each
 * a new joint, so joints are made with the bodies already in place.
 */
#include "game/world/props/MonoRigidBodyAfterHit.h"

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MonoRigidBodyAfterHit::BreakJoint() {
    // Destroyed at once, so no old joint is left to pull on a piece as it is moved back.
    if (joint) engine::Object::DestroyImmediate(joint.get());
}

void MonoRigidBodyAfterHit::ResetJoint() {
    engine::FixedJoint* j = GetComponent<engine::FixedJoint>();
    if (!j) j = gameObject()->AddComponent<engine::FixedJoint>();
    j->breakTorque = breakTorque;
    j->breakForce = breakForce;
    j->connectedBody = jointTarget;
    j->enableCollision = true;
    joint = j;
    // The position reset left the body kinematic; it is handed back to physics only once the joint
    // is set up.
    if (selfRigidBody) selfRigidBody->SetIsKinematic(false);
}

void MonoRigidBodyAfterHit::ResetPositionAndRotation() {
    transform()->SetPosition(originalPosition);
    transform()->SetRotation(originalRotation);
    if (!selfRigidBody) return;
    selfRigidBody->SetVelocity({});
    selfRigidBody->SetAngularVelocity({});
    selfRigidBody->SetIsKinematic(true);
}

void MonoRigidBodyAfterHitGroup::OnHit() {
    for (auto& piece : objectList)
        if (piece) piece->BreakJoint();
}

void MonoRigidBodyAfterHitGroup::ResetAllRigidBody() {
    OnHit();
    for (auto& piece : objectList)
        if (piece) piece->ResetPositionAndRotation();
    StartCoroutine(RejoinNextStep());
}

engine::Task<> MonoRigidBodyAfterHitGroup::RejoinNextStep() {
    co_await engine::NextFixedUpdate();
    for (auto& piece : objectList)
        if (piece) piece->ResetJoint();
}
