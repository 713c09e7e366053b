/*
 * A single xorshift stream shared by all callers, which Reset returns to its seed.
 */
#include "engine/tween/TweenRandom.h"

namespace engine::detail {
namespace {

// Must not be zero, as xorshift would then yield zero for ever.
constexpr std::uint32_t Seed = 0x9E3779B9u;
std::uint32_t state = Seed;

}  // namespace

std::uint32_t TweenRandom::Next() {
    // xorshift32
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float TweenRandom::Range(float min, float max) {
    // The top 24 bits fit a float exactly, so unit stays below 1.
    const float unit = static_cast<float>(Next() >> 8) / 16777216.0f;
    return min + (max - min) * unit;
}

int TweenRandom::Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(Next() % static_cast<std::uint32_t>(max - min));
}

void TweenRandom::Reset() { state = Seed; }

}  // namespace engine::detail
