#pragma once

#include <cmath>
#include <cstdint>
#include <bit>
#include <type_traits>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float MaxAbs(Vector3 v) { return Mathf::Max(std::fabs(v.x), Mathf::Max(std::fabs(v.y), std::fabs(v.z))); }

// World bounds of a box with half extents `half` in a rotated frame at `center`.
inline Bounds RotatedBox(Vector3 center, Quaternion rotation, Vector3 half) {
    const Vector3 ax = Abs(rotation * Vector3(half.x, 0.0f, 0.0f));
    const Vector3 ay = Abs(rotation * Vector3(0.0f, half.y, 0.0f));
    const Vector3 az = Abs(rotation * Vector3(0.0f, 0.0f, half.z));
    return Bounds(center, (ax + ay + az) * 2.0f);
}

// FNV-1a: any change of a setting changes the hash.
constexpr std::uint64_t kHashStart = 14695981039346656037ull;
constexpr std::uint64_t kHashPrime = 1099511628211ull;

template <class... Bits>
    requires(std::is_unsigned_v<Bits> && ...)
constexpr std::uint64_t HashBits(Bits... values) {
    std::uint64_t h = kHashStart;
    ((h = (h ^ std::uint64_t{values}) * kHashPrime), ...);
    return h;
}

// Goes on from `h`, the hash of what came before. Unrolled: colliders' settings are hashed every step.
template <class... Floats>
    requires(std::is_same_v<Floats, float> && ...)
constexpr std::uint64_t HashFloats(std::uint64_t h, Floats... values) {
    ((h = (h ^ std::bit_cast<std::uint32_t>(values)) * kHashPrime), ...);
    return h;
}

}  // namespace engine
