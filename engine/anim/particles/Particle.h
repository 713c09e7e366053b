#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One live particle, in its system's simulation space (world, or the system's own transform).
struct Particle {
    Vector3 position = Vector3::zero();
    Vector3 velocity = Vector3::zero();
    float startSize = 1.0f;
    Color startColor = Color::white();
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    std::uint32_t randomSeed = 0;
};

}  // namespace engine
