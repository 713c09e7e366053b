#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// One point of a contact, seen from the collider receiving the callback: the normal points out of the other
// collider toward this one, the impulse is what the solver applied to this side at this point.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Vector3 impulse;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
