#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Two waves per axis at unrelated frequencies (Hz) and amplitudes (degrees), so the wobble never repeats
// visibly.
struct Wave {
    float amplitude;
    float frequency;
};

constexpr Wave waves[3][2] = {
    {{0.35f, 0.31f}, {0.15f, 0.83f}},  // pitch
    {{0.45f, 0.23f}, {0.2f, 0.67f}},   // yaw
    {{0.2f, 0.41f}, {0.1f, 1.07f}},    // roll
};

}  // namespace

Vector3 CameraNoise::Advance(float deltaTime) {
    phase_ += deltaTime * frequencyGain;
    Vector3 turn;
    for (int axis = 0; axis < 3; ++axis) {
        for (const Wave& w : waves[axis]) turn[axis] += w.amplitude * std::sin(2.0f * Mathf::PI * w.frequency * phase_);
        turn[axis] *= amplitudeGain;
    }
    return turn;
}

}  // namespace engine
