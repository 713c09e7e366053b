/*
 * Scales each side's extent by its own curve where switched on: left -4 at curve value 0.5 gives
 * -2.
 */
#include "game/race/route/LevelProgressNode.h"


engine::Vector2 LevelProgressNode::RoadWidthAt(double percent) const {
    if (IsJump()) return roadWidth;
    const float t = static_cast<float>(percent);
    return {isRoadWidthCurveLeft ? curveLeft.Evaluate(t) * roadWidth.x : roadWidth.x,
            isRoadWidthCurveRight ? curveRight.Evaluate(t) * roadWidth.y : roadWidth.y};
}

