#pragma once

#include <cmath>

namespace engine::detail {

// The share of the remaining way a damped camera covers in one frame: about 99% in `damping` seconds; all of
// it without damping, or when no time passes (a cut).
inline float DampedShare(float damping, float deltaTime) {
    if (damping <= 0.0f || deltaTime <= 0.0f) return 1.0f;
    return 1.0f - std::exp(-4.6f * deltaTime / damping);
}

}  // namespace engine::detail
