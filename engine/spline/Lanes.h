#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A vector's x, y and z in the lanes of one SSE register, the fourth lane spare. Each operation is the float
// operation Vector3 does on each coordinate, four at once, so the results are the same to the bit.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes ToLanes(Vector3 v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
inline Vector3 ToVector3(Lanes l) { return {l[0], l[1], l[2]}; }
// The products added up in Vector3's order.
inline float Dot(Lanes a, Lanes b) {
    const Lanes products = a * b;
    return products[0] + products[1] + products[2];
}
inline float SqrMagnitude(Lanes l) { return Dot(l, l); }

}  // namespace engine
