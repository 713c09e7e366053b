/*
 * Holds three floats and the spatial arithmetic on them, and provides the conversions to and from
 * Vector2. Small operations are constexpr or inline here, and those with more steps are defined in
 * the source file. Functions take and return vectors by value; only OrthoNormalize and the
 * velocity of SmoothDamp are changed through reference parameters. Equality has a tolerance, so
 * two vectors that compare equal can still differ in their components.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// y up, x right, z forward; Cross uses the ordinary formula, so Cross(right, up) == forward and
// Cross(up, forward) == right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so a braced pair such as {1, 2} makes a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a planar vector becomes a spatial one only where the code spells it out, and no
    // overload takes one by accident.
    constexpr explicit Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    // Drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Throws std::out_of_range outside 0..2.
    float& operator[](int index);
    float operator[](int index) const;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // The squares overflow float once a component passes about 1.8e19, and the result is then
    // infinity.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const { return Normalize(*this); }
    // Overwrites this vector; a vector too short to have a direction becomes zero, so its old
    // value is lost.
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
    constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }

    // Zero for vectors too short to have a direction (below 1e-5). In line, as the other small vector operations: directions
    // are normalised all over each step.
    static Vector3 Normalize(Vector3 v) {
        const float mag = v.magnitude();
        // A NaN length fails the comparison too and gives zero, so the NaN does not spread from
        // here.
        return mag > 1e-5f ? v / mag : zero();
    }
    // Positive when the vectors point to the same side, zero when perpendicular; for unit vectors
    // it is the cosine of the angle between them.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: swapping a and b negates the result. Parallel vectors or a zero vector
    // give zero, so check the length before using the result as a direction.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static float Magnitude(Vector3 v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works on each component separately, so the result can be a corner that is neither input: Min
    // of (1, 5, 0) and (3, 2, 0) is (1, 2, 0). Together with Max this grows a bounding box.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Clamps t, so a value past 1 holds at b instead of running beyond it.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // At t = 1 rounding in a + (b - a) can leave a result slightly off b when the two differ
    // greatly in size.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Never steps past target with a non-negative delta: 3 from (0, 0, 0) towards (10, 0, 0) gives
    // (3, 0, 0), and 12 gives target itself.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Pass a non-negative maxLength: the test uses its square, so a negative one can turn the
    // vector round.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Unsigned, 0..180 degrees.
    static float Angle(Vector3 from, Vector3 to);
    // Angle with the sign of axis . (from x to): SignedAngle(forward, right, up) == +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    // Gives zero when onNormal is too short to define a line.
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    // Removes the part of v along planeNormal, which may have any length; a near-zero normal
    // leaves v unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 inDirection, Vector3 normal);
    // Makes normal unit length and tangent unit length and perpendicular to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    // The caller keeps currentVelocity between calls, starting from zero for a value at rest. With
    // deltaTime 0 both the position and the velocity stay as they are.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    // Approximate, as the game's comparisons expect: squared distance below 1e-10.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

}  // namespace engine
