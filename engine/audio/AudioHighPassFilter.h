#pragma once

#include "engine/core/Component.h"

namespace engine {

// Cuts the lows of every audio source on the same object. Without OpenAL's filter extension the settings
// are kept and reported but not heard.
class AudioHighPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f;  // Hz, 10..22000
    float highpassResonanceQ = 1.0f;

    // The share of the lows that passes (OpenAL's gain at its 250 Hz reference), from a first-order response.
    static float LowGain(float cutoffFrequency);
};

}  // namespace engine
