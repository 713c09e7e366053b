#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// One rider pose: the body's local pose, the local poses of the hand, seat and foot targets, the head's
// look-at points and the weights of the full-body effectors. Also used for the damping velocities.
struct IkConfig {
    engine::Vector3 rolePosition;
    engine::Quaternion roleRotation;
    engine::Vector3 roleScale{1, 1, 1};  // not applied
    engine::Vector3 handleLPos;
    engine::Quaternion handleLRot;
    engine::Vector3 handleRPos;
    engine::Quaternion handleRRot;
    engine::Vector3 seatPos;
    engine::Quaternion seatRot;
    engine::Vector3 pedalLPos;
    engine::Quaternion pedalLRot;
    engine::Vector3 pedalRPos;
    engine::Quaternion pedalRRot;
    engine::Vector3 lookAtPos;
    engine::Vector3 lookAtPosSpeed;
    float bodyPosWeight = 0;
    float leftHandPosWeight = 0;
    float leftHandRotWeight = 0;
    float rightHandPosWeight = 0;
    float rightHandRotWeight = 0;
    float leftFootPosWeight = 0;
    float leftFootRotWeight = 0;
    float rightFootPosWeight = 0;
    float rightFootRotWeight = 0;
};

// A vehicle's three rider poses.
struct CarAndRoleIkConfig {
    int CarID = 0;
    IkConfig Idle, Drive, Stand;
};
