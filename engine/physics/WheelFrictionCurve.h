#pragma once

namespace engine {

// Tyre friction as a function of slip, in m/s of sliding speed at the contact. The curve rises linearly from
// (0, 0) to the extremum, eases down (or up) to the asymptote and stays there. The value is a friction
// coefficient: the force is value × load. stiffness scales the whole curve.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Of |slip|; never negative.
    float Evaluate(float slip) const;
};

}  // namespace engine
