#pragma once

#include "engine/core/Ref.h"
#include "engine/spline/SplineComputer.h"
#include "game/race/route/MonoCarValidArea.h"

// Where an opponent's lap and progress come back to after a respawn.
class AICarLevelProgressMark {
public:
    float currentProgress = 0;
    int laps = 0;
    engine::Ref<MonoCarValidArea> area;
    engine::Ref<engine::SplineComputer> currentSpline;
};
