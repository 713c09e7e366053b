#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A hand-held wobble of its virtual camera's aim: slow waves on pitch, yaw and roll, scaled by the gains.
// Gains of 0 keep the camera still.
class CameraNoise : public Component {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    // Advances the waves by a frame and returns the turn they give (Euler degrees).
    Vector3 Advance(float deltaTime);

private:
    float phase_ = 0.0f;  // seconds of wave time, which runs frequencyGain times as fast as the clock
};

}  // namespace engine
