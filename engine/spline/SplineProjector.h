#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/spline/SplineTracer.h"

namespace engine {

// Finds the point of its spline nearest to its own transform, at the start of every physics step and once a
// frame, and puts `targetObject` (when set) there: forward along the spline, up along its normal, moved by
// the motion offset. Without a spline nothing moves and the last result stays.
class SplineProjector : public SplineTracer {
public:
    Ref<GameObject> targetObject;

    void RebuildImmediate() override;

    void OnEnable() override { Enlist(Pass::Projectors); }
    void OnDisable() override { Delist(); }
};

}  // namespace engine
