#pragma once

#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <span>

namespace engine {

// Scalar helpers. Angles are in degrees unless a name says otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float f) { return std::exp(f); }
    static float Log(float f) { return std::log(f); }
    static float Log10(float f) { return std::log10(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    static float Abs(float f) { return std::fabs(f); }
    // The int overloads take exactly ints, so a mixed call such as Max(speed, 0) picks the float one.
    template <std::same_as<int> I>
    static constexpr int Abs(I i) { return i < 0 ? -i : i; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    template <std::same_as<int> I>
    static constexpr int Min(I a, I b) { return a < b ? a : b; }
    template <std::same_as<int> I>
    static constexpr int Max(I a, I b) { return a > b ? a : b; }
    // Of a list; an empty list gives 0.
    static float Min(std::span<const float> values);
    static float Max(std::span<const float> values);
    static int Min(std::span<const int> values);
    static int Max(std::span<const int> values);
    static float Min(std::initializer_list<float> values) { return Min(std::span(values.begin(), values.size())); }
    static float Max(std::initializer_list<float> values) { return Max(std::span(values.begin(), values.size())); }
    static int Min(std::initializer_list<int> values) { return Min(std::span(values.begin(), values.size())); }
    static int Max(std::initializer_list<int> values) { return Max(std::span(values.begin(), values.size())); }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    template <std::same_as<int> I>
    static constexpr int Clamp(I value, I min, I max) { return value < min ? min : (value > max ? max : value); }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float LerpAngle(float a, float b, float t);

    // Wraps t into 0..length (works for negative t, unlike fmod).
    static float Repeat(float t, float length);
    // Bounces t back and forth between 0 and length.
    static float PingPong(float t, float length);
    static float SmoothStep(float from, float to, float t);

    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest difference between two angles, in -180..180.
    static float DeltaAngle(float current, float target);

    // Critically damped spring towards target; never overshoots. currentVelocity carries over between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    static bool Approximately(float a, float b);

    // Half to even, as the platform's rounding does: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    static float Round(float f);
    // The ...ToInt conversions saturate at the int range and give 0 for NaN.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    // Rounds to a number of decimals, half to even (computed in double, as the platform's decimal rounding).
    static float RoundDigits(double value, int digits);

    static int ClosestPowerOfTwo(int value);
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
};

}  // namespace engine
