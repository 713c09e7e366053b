/*
 * Turns a high-pass cutoff into a gain for the lows, without keeping any state.
 */
#include "engine/audio/AudioHighPassFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"

namespace engine {

float AudioHighPassFilter::LowGain(float cutoffFrequency) {
    constexpr float reference = 250.0f;
    const float ratio = reference / std::clamp(cutoffFrequency, 10.0f, 22000.0f);
    // A 250 Hz cutoff gives about 0.71, 5000 Hz about 0.05.
    return ratio / std::sqrt(1.0f + ratio * ratio);
}

}  // namespace engine
