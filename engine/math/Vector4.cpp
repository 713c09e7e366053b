/*
 * Implements the indexed access, normalisation and stepping of the four-component vector, with w
 * treated like the other components.
 */
#include "engine/math/Vector4.h"

#include <stdexcept>

namespace engine {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index");
    }
}

float Vector4::operator[](int index) const {
    return const_cast<Vector4&>(*this)[index];
}

Vector4 Vector4::Normalize(Vector4 v) {
    const float mag = v.magnitude();
    // The cut-off avoids dividing by a zero or tiny length.
    return mag > 1e-5f ? v / mag : zero();
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 diff = target - current;
    const float sqrDist = diff.sqrMagnitude();
    // A negative delta must not pass the squared test, or it would snap to target instead of
    // moving away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

}  // namespace engine
