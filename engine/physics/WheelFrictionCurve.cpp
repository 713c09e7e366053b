/*
 * Turns a slip speed into a friction coefficient by a straight rise, a smoothed middle stretch and
 * a flat tail.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        value = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // The divisor is above zero in this branch. With the default curve, slip 0.6 gives t = 0.5
        // and value 0.75.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = Mathf::LerpUnclamped(extremumValue, asymptoteValue, t * t * (3.0f - 2.0f * t));
    } else {
        value = asymptoteValue;
    }
    return Mathf::Max(0.0f, value * stiffness);
}

}  // namespace engine
