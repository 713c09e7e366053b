#pragma once

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/spline/SplineComputer.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"

// One stretch of a level's route: a road spline, or a jump.
class LevelProgressNode {
public:
    engine::Ref<engine::SplineComputer> spline;  // none for a jump stretch
    engine::Ref<MonoFlyForCar2> fly;             // set for a jump stretch
    float length = 0;
    float proportion = 0;  // share of the whole route's progress
    engine::Vector2 roadWidth;  // extent left (x, negative to the left) and right (y) of the spline
    float offsetY = 0;          // height of the driving line above the spline
    bool isRoadWidthCurveLeft = false;
    bool isRoadWidthCurveRight = false;
    engine::AnimationCurve curveLeft;
    engine::AnimationCurve curveRight;

    bool IsJump() const { return static_cast<bool>(fly); }
    // The road spline, or the one a jump stretch's jump lays out for the player's vehicle.
    engine::SplineComputer* GetSpline() const { return spline ? spline.get() : fly ? fly->playerFlySpline.get() : nullptr; }
    // The road's (left, right) extent at a spline percent; a jump stretch keeps roadWidth whatever its curves say.
    engine::Vector2 RoadWidthAt(double percent) const;
};
