#pragma once

#include "engine/core/Ref.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplineTracer.h"

namespace engine {

// Places its own transform on its spline: `followTargetDistance` along the spline from the percent of
// `followTarget` when it has one, else at the percent set. Traced with the projectors (after them), and
// kept inside the clip range.
class SplinePositioner : public SplineTracer {
public:
    Ref<SplineTracer> followTarget;
    float followTargetDistance = 0.0f;
    SplineDirection direction = SplineDirection::Forward;

    // Moves there at once; a follow target takes it back at the next pass.
    void SetPercent(double percent) { PlaceAt(percent); }
    void RebuildImmediate() override;

    void OnEnable() override { Enlist(Pass::Positioners); }
    void OnDisable() override { Delist(); }
};

}  // namespace engine
