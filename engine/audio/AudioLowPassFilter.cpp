/*
 * Turns a low-pass cutoff into a gain for the highs, without keeping any state.
 */
#include "engine/audio/AudioLowPassFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"

namespace engine {

float AudioLowPassFilter::HighGain(float cutoffFrequency) {
    constexpr float reference = 5000.0f;
    const float ratio = reference / std::clamp(cutoffFrequency, 10.0f, 22000.0f);
    // A 5000 Hz cutoff gives about 0.71, 500 Hz about 0.1.
    return 1.0f / std::sqrt(1.0f + ratio * ratio);
}

}  // namespace engine
