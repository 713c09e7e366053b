#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// What a strength multiplies a colour's channels by.
inline float EmissionScale(float strength) { return std::exp2(strength - 0.4169f); }

// The emission written for a colour at a scale: all four channels times it.
inline engine::Color EmissionAtScale(engine::Color base, float scale) {
    return {base.r * scale, base.g * scale, base.b * scale, base.a * scale};
}

// The emission written for a colour at a strength: all four channels times 2^(strength - 0.4169).
inline engine::Color EmissionAtStrength(engine::Color base, float strength) {
    return EmissionAtScale(base, EmissionScale(strength));
}

// A strength going back and forth between `range.x` and `range.y`: one frame's step, turning at the ends.
inline void StepPingPong(float& value, bool& rising, engine::Vector2 range, float delta) {
    value += rising ? delta : -delta;
    if (value > range.y || value < range.x) {
        rising = !rising;
        value = value < range.x ? range.x : (value > range.y ? range.y : value);
    }
}
