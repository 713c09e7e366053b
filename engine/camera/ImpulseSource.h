#pragma once

#include "engine/camera/Impulse.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Sends impulses that listening cameras turn into a shake.
class ImpulseSource : public Component {
public:
    ImpulseType impulseType = ImpulseType::Dissipating;
    ImpulseShape impulseShape = ImpulseShape::Bump;
    float duration = 0.4f;  // seconds of game time
    float amplitudeGain = 1.0f;
    float dissipationDistance = 100.0f;

    // An impulse at a world position; the velocity is the direction and strength of the push (metres).
    void GenerateImpulseAt(Vector3 position, Vector3 velocity);
};

}  // namespace engine
