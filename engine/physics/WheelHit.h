#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// Where a wheel touches the ground, from its last step.
struct WheelHit {
    Vector3 point;           // on the ground under the tyre
    Vector3 normal;          // of the ground
    Vector3 forwardDir;      // rolling direction on the ground
    Vector3 sidewaysDir;     // across it, to the right
    float force = 0.0f;      // suspension force, N
    float forwardSlip = 0.0f;   // tyre surface speed minus ground speed along forwardDir, m/s
    float sidewaysSlip = 0.0f;  // sliding speed along sidewaysDir, m/s
    Collider* collider = nullptr;
};

}  // namespace engine
