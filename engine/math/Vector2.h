/*
 * Holds a pair of floats and the arithmetic on it. Short operations are defined in the class, many
 * of them constexpr, while the longer ones are only declared here and borrow the Vector3 versions.
 * Vector3.h includes this header, so the conversions between the two types live there and not
 * here. Equality is approximate and therefore not transitive, which makes it unfit for hashing or
 * exact lookup.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Throws std::out_of_range outside 0..1.
    float& operator[](int index);
    // Returns a copy, so a const vector can be read by index but not changed.
    float operator[](int index) const;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths; compare it with a squared limit. For (3,
    // 4) it gives 25, where magnitude gives 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const { return Normalize(*this); }
    // Changes this vector in place through the static overload; normalized() leaves it as it was.
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY) { x = newX; y = newY; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
    // There is no check for zero: dividing by 0 gives infinities or NaN, not an exception.
    constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }

    // Zero for vectors too short to have a direction.
    static Vector2 Normalize(Vector2 v);
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // t is clamped to 0..1, so the result stays between a and b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extrapolates: from (0, 0) to (10, 0) with t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // A negative maxDistanceDelta moves away from target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Unsigned, 0..180 degrees.
    static float Angle(Vector2 from, Vector2 to);
    // Positive when to is counter-clockwise from from.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 Reflect(Vector2 inDirection, Vector2 normal);
    // A quarter turn counter-clockwise at the same length: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // currentVelocity carries the motion between calls, so keep one per smoothed value and pass it
    // back unchanged.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // Approximate, as the game's comparisons expect: squared distance below 1e-10.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

}  // namespace engine
