#pragma once

#include <cmath>
#include <cstring>

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotations with the standard formulas; angles in degrees. Euler angles apply z (roll), then
// x (pitch), then y (yaw): Euler(0, 90, 0) turns forward to right, Euler(90, 0, 0) turns forward to down.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in 0..360; Euler(q.eulerAngles()) is the same rotation as q.
    Vector3 eulerAngles() const;

    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Angle in 0..360; the axis is unit length, (1, 0, 0) for no rotation.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // The shortest rotation turning from into to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Rotation whose forward is forward and whose up is as close to up as it can be. A zero forward gives
    // identity; an up parallel to forward gives the shortest turn from world forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion q) {
        const float sqrNorm = Dot(q, q);
        if (sqrNorm < 1e-30f) return identity();
        return {-q.x / sqrNorm, -q.y / sqrNorm, -q.z / sqrNorm, q.w / sqrNorm};
    }
    // Degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Unit length; identity when too short to normalise.
    static Quaternion Normalize(Quaternion q) {
        const float mag = std::sqrt(Dot(q, q));
        if (mag < 1e-30f) return identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // a * b applies b first, then a.
    // Four lanes at a time, each the sum of the standard formula in its order:
    //   x = a.w b.x + a.x b.w + a.y b.z - a.z b.y     y = a.w b.y + a.y b.w + a.z b.x - a.x b.z
    //   z = a.w b.z + a.z b.w + a.x b.y - a.y b.x     w = a.w b.w - a.x b.x - a.y b.y - a.z b.z
    // (w's second and third products enter negated, which is the same subtraction to the bit).
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        using Lanes = float __attribute__((vector_size(16)));
        using Picks = int __attribute__((vector_size(16)));
        Lanes l, r;
        std::memcpy(&l, &a, sizeof l);
        std::memcpy(&r, &b, sizeof r);
        const Lanes negateW = {1.0f, 1.0f, 1.0f, -1.0f};
        const Lanes sum = __builtin_shuffle(l, Picks{3, 3, 3, 3}) * r +
                          __builtin_shuffle(l, Picks{0, 1, 2, 0}) * negateW * __builtin_shuffle(r, Picks{3, 3, 3, 0}) +
                          __builtin_shuffle(l, Picks{1, 2, 0, 1}) * negateW * __builtin_shuffle(r, Picks{2, 0, 1, 1}) -
                          __builtin_shuffle(l, Picks{2, 0, 1, 2}) * __builtin_shuffle(r, Picks{1, 2, 0, 2});
        Quaternion q;
        std::memcpy(static_cast<void*>(&q), &sum, sizeof q);
        return q;
    }
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), u the vector part; x, y and z in lanes, each the same float operations
        // as coordinate by coordinate (the fourth lane is spare).
        using Lanes = float __attribute__((vector_size(16)));
        using Picks = int __attribute__((vector_size(16)));
        const auto cross = [](Lanes a, Lanes b) {
            return __builtin_shuffle(a, Picks{1, 2, 0, 3}) * __builtin_shuffle(b, Picks{2, 0, 1, 3}) -
                   __builtin_shuffle(a, Picks{2, 0, 1, 3}) * __builtin_shuffle(b, Picks{1, 2, 0, 3});
        };
        Lanes u;
        std::memcpy(&u, &q, sizeof u);
        const Lanes p = {v.x, v.y, v.z, 0.0f};
        const Lanes t = cross(u, p) * 2.0f;
        const Lanes r = p + t * q.w + cross(u, t);
        return {r[0], r[1], r[2]};
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // The same rotation within float noise (dot above 1 - 1e-6); q and -q are told apart, as the game expects.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
};

}  // namespace engine
