#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/traps/RotateAxis.h"

// An object circling a closed path over the road while it spins.
class MonoRoundMoveTrap : public AbsTrapBase {
public:
    static constexpr int PointCount = 37;

    engine::Ref<engine::Transform> root;
    float firstDelay = 0;
    float radius = 0;
    float beginAngle = 0;
    float oneRoundTime = 0;
    RotateAxis rotateAxis = RotateAxis::Right;
    float rotateSpeed = 0;
    std::array<engine::Vector3, PointCount> array{};  // the closed path, world points
    engine::Tween tweenMove;
    engine::Tween tweenRotate;

    void InitTween() override;
    void KillAnim() override;
};

// Points of the circling trap's path: a circle of `radius` about `centre` in the plane normal to `axis`,
// from `beginAngle` degrees round to the start again.
std::array<engine::Vector3, MonoRoundMoveTrap::PointCount> CirclePath(engine::Vector3 centre, engine::Vector3 axis,
                                                                     float radius, float beginAngle);
