#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SplineComputer.h"

class LevelProgressNode;

// One recorded pose of the player's vehicle, and the payload of the player's respawn request (where only
// is2Sec, and sometimes car, is set).
class RespawnInfo_New {
public:
    int respawnNum = 0;
    engine::Ref<engine::GameObject> car;
    bool is2Sec = false;
    engine::Vector3 carPos, carScale = engine::Vector3::one();
    engine::Quaternion carRot;
    engine::Vector3 colliderPos, colliderSize;
    engine::Quaternion colliderRot;
    engine::Ref<engine::SplineComputer> pathSpline;
    const LevelProgressNode* node = nullptr;  // into the level's route, which outlives its records
    int nodeIndex = 0;
    int laps = 0;  // the laps the player had done there
};

// One recorded pose of an opponent.
class RespawnInfoAI {
public:
    engine::Vector3 aiCarPos, aiCarScale = engine::Vector3::one();
    engine::Quaternion aiCarRot;
    engine::Ref<engine::SplineComputer> pathSpline;
    double percent = 0;
    const LevelProgressNode* node = nullptr;
    int nodeIndex = 0;
    int laps = 0;  // the laps the opponent had done there
};
