#pragma once

#include "engine/core/Component.h"

namespace engine {

// Cuts the highs of every audio source on the same object. Without OpenAL's filter extension the settings
// are kept and reported but not heard.
class AudioLowPassFilter : public Component {
public:
    float cutoffFrequency = 5000.0f;  // Hz, 10..22000
    float lowpassResonanceQ = 1.0f;

    // The share of the highs that passes (OpenAL's gain at its 5 kHz reference), from a first-order response.
    static float HighGain(float cutoffFrequency);
};

}  // namespace engine
