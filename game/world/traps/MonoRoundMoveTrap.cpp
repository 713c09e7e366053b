/*
 * Moves `root` round the path in `array` and, when a spin speed is set, turns it with a second
 * tween. Both loop without end, wait the same `firstDelay` and are linked to the game object;
 * KillAnim stops the pair. InitTween reads `array` as it stands, so the path, such as one from
 * CirclePath, must be filled first.
 */
#include "game/world/traps/MonoRoundMoveTrap.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"

void MonoRoundMoveTrap::InitTween() {
    if (!root) return;
    tweenMove = engine::DOPath(*root, std::vector<engine::Vector3>(array.begin(), array.end()), std::abs(oneRoundTime),
                               engine::PathType::CatmullRom, 10)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart)
                    .SetDelay(firstDelay)
                    .SetLink(*gameObject());
    // Zero means no spin, and leaving here also keeps the duration below from dividing by zero.
    if (rotateSpeed == 0) return;
    engine::Vector3 end = root->localEulerAngles();
    // A positive speed turns by -360 degrees; 0.5 takes 1 / 0.5 = 2 seconds a turn.
    end[static_cast<int>(rotateAxis)] += (rotateSpeed < 0 ? 1.0f : -1.0f) * 360;
    tweenRotate = engine::DOLocalRotate(*root, end, 1 / std::abs(rotateSpeed), engine::RotateMode::FastBeyond360)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(-1, engine::LoopType::Incremental)
                      .SetDelay(firstDelay)
                      .SetLink(*gameObject());
}

void MonoRoundMoveTrap::KillAnim() {
    tweenMove.Kill();
    tweenRotate.Kill();
}

std::array<engine::Vector3, MonoRoundMoveTrap::PointCount> CirclePath(engine::Vector3 centre, engine::Vector3 axis,
                                                                     float radius, float beginAngle) {
    const engine::Vector3 n = axis.normalized();
    // Crossing a near-vertical axis with up would give almost nothing, so forward stands in for
    // it.
    engine::Vector3 side = engine::Vector3::Cross(n, std::abs(n.y) < 0.9f ? engine::Vector3::up() : engine::Vector3::forward());
    side = side.normalized() * radius;
    std::array<engine::Vector3, MonoRoundMoveTrap::PointCount> points{};
    for (int i = 0; i < MonoRoundMoveTrap::PointCount; ++i) {
        // Dividing by 36 rather than 37 gives 10 degree steps and puts point 36 back on point 0.
        const float angle = beginAngle + 360.0f * static_cast<float>(i) / (MonoRoundMoveTrap::PointCount - 1);
        points[i] = centre + engine::Quaternion::AngleAxis(angle, n) * side;
    }
    return points;
}
