#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine::detail {

// Movement through offsets from the start value, in equal time steps, ending back at the start: shakes and
// punches.
struct ShakePlugin {
    using Value = Vector3;

    std::vector<Vector3> offsets;  // the last one is zero
    Vector3 start;

    void Start(Vector3 current, bool) { start = current; }
    Vector3 Evaluate(float eased, int increments) const;
    float Distance() const;

    // Random offsets turning about by up to `randomness` degrees each step, `vibrato` of them per second,
    // shrinking to nothing over the tween when fading out. Axes without strength stay still.
    static std::vector<Vector3> Shake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
    // A swing to `direction`, then back past the start by `elasticity` of it (0..1), shrinking each time.
    static std::vector<Vector3> Punch(Vector3 direction, float duration, int vibrato, float elasticity);
};

}  // namespace engine::detail
