#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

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
inline std::uint64_t HashBits(std::initializer_list<std::uint64_t> values) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint64_t v : values) h = (h ^ v) * 1099511628211ull;
    return h;
}

// Goes on from `h`, the hash of what came before.
inline std::uint64_t HashFloats(std::uint64_t h, std::initializer_list<float> values) {
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

inline std::uint64_t HashFloats(std::initializer_list<float> values) { return HashFloats(HashBits({}), values); }

}  // namespace engine
