#pragma once

#include "engine/core/Ref.h"
#include "engine/spline/SplineComputer.h"

// The spline an opponent was on at its last checkpoint, taken over by an opponent that replaces it.
class AICarLevelProgressMark {
public:
    engine::Ref<engine::SplineComputer> currentSpline;
};
