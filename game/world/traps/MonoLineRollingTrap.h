#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/traps/RotateAxis.h"

// A roller that runs to and fro along a line across the road, turning as it rolls.
class MonoLineRollingTrap : public AbsTrapBase {
public:
    engine::Ref<engine::Transform> root;
    float firstDelay = 0;
    float radius = 0;
    float oneRoundTime = 0;
    float roundGap = 0;
    RotateAxis rotateAxis = RotateAxis::Right;
    float rotateSpeed = 0;
    bool isNeedReverse = false;
    std::array<engine::Vector3, 3> array{};  // world points; the first two are the ends of the line
    engine::Sequence sequenceMove;
    engine::Sequence sequenceRotate;

    void InitTween() override;
    void KillAnim() override;
    // Where the roller will be `seconds` from now as it runs on: it waits `roundGap` at each end of its line,
    // then crosses in `oneRoundTime`. Where it is now while it has not started.
    engine::Vector3 PositionIn(float seconds) const;

private:
    engine::Vector3 lineStart_;  // where the roller stood when its motion was built
};
