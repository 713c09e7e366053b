/*
 * Interpolates plain values for a tweener: Start fixes the two ends and their difference, Evaluate
 * scales that difference, and Distance measures it for speed-based durations. Evaluate and
 * Distance therefore need Start or SetValues first.
 */
#pragma once

#include <cmath>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine::detail {

inline float Distance(float v) { return std::fabs(v); }
inline float Distance(int v) { return std::fabs(static_cast<float>(v)); }
inline float Distance(Vector2 v) { return v.magnitude(); }
inline float Distance(Vector3 v) { return v.magnitude(); }
inline float Distance(Vector4 v) { return v.magnitude(); }
inline float Distance(Color c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }

// Straight interpolation from the start to the end: floats, vectors and colours; ints round half to even.
template <class T>
struct LerpPlugin {
    using Value = T;

    T end{};
    T start{};
    T change{};

    // A relative end is an offset only until this call, which replaces it with the absolute
    // target.
    void Start(T current, bool relative) { SetValues(current, relative ? current + end : end); }
    void SetValues(T from, T to) {
        start = from;
        end = to;
        change = to - from;
    }
    T Evaluate(float eased, int increments) const {
        // Not clamped, so overshooting eases pass the ends. From 2 to 5 with eased 0.5 and
        // increments 2, k is 2.5 and the result 9.5; for ints 7.5 rounds to 8, giving 10.
        const float k = eased + static_cast<float>(increments);
        if constexpr (std::is_same_v<T, int>) {
            return start + Mathf::RoundToInt(static_cast<float>(change) * k);
        } else {
            return start + change * k;
        }
    }
    // Qualified because this member hides the free functions of the same name.
    float Distance() const { return detail::Distance(change); }
};

}  // namespace engine::detail
