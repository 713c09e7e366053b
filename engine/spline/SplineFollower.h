#pragma once

#include <vector>

#include "engine/spline/ComponentCall.h"
#include "engine/spline/SplineTracer.h"

namespace engine {

// Moves its own transform along its spline while `follow` is on, from clipFrom to clipTo in
// `followDuration` seconds of game time, and stops at clipTo, where the end calls run once per arrival.
class SplineFollower : public SplineTracer {
public:
    bool follow = false;
    float followDuration = 1.0f;
    std::vector<ComponentCall> onEndReached;

    // Moves there at once; no end calls.
    void SetPercent(double percent) { PlaceAt(percent); }
    void RebuildImmediate() override { PlaceAt(percent()); }

    void Update() override;
};

}  // namespace engine
