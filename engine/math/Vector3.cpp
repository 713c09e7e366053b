/*
 * Implements the longer vector operations, which Vector2 also uses with z = 0. Several divide by a
 * length, and each of those first deals with a zero or tiny length, so degenerate input gives a
 * defined result instead of NaN. SmoothDamp builds on ClampMagnitude, and OrthoNormalize on
 * ProjectOnPlane, which in turn relies on Project.
 */
#include "engine/math/Vector3.h"

#include <stdexcept>

namespace engine {

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index");
    }
}

float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 diff = target - current;
    const float sqrDist = diff.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test matters because squaring
    // loses the sign: at distance 2 a delta of -3 would pass 4 <= 9 and snap to target instead of
    // moving away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + diff / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // (6, 8, 0) with maxLength 5 has 100 > 25 and becomes (3, 4, 0). A zero vector never gets
    // here, so the root is not zero.
    if (sqrMag > maxLength * maxLength) return v / std::sqrt(sqrMag) * maxLength;
    return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, and acos would then return
    // NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < 1e-30f) return zero();
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) on (2, 0,
    // 0) gives a factor of 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 normal) {
    // Needs a unit normal: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0), but a normal of length 2
    // would scale the correction by 4.
    return inDirection - 2.0f * Dot(normal, inDirection) * normal;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal = Normalize(normal);
    tangent = Normalize(ProjectOnPlane(tangent, normal));
    if (tangent == zero()) {
        // Tangent was parallel to the normal: pick any perpendicular.
        tangent = Cross(normal, right());
        // When normal lies along right, the first cross product vanishes; forward is then
        // perpendicular to it.
        if (tangent.sqrMagnitude() < 1e-6f) tangent = Cross(normal, forward());
        tangent = Normalize(tangent);
    }
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without calling the exponential: x = 1 gives 1 / 2.715 = 0.368.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // target is overwritten below, while the overshoot test needs the real one.
    const Vector3 originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const Vector3 change = ClampMagnitude(current - target, maxChange);
    // If the gap was clamped, this is a nearer interim target: a gap of 10 with maxSpeed 4 and
    // smoothTime 1 aims only 4 ahead.
    target = current - change;
    // Uses the old velocity, so it must come before the update. From 0 to 10 at rest, with
    // smoothTime 1 and deltaTime 0.5, temp is -10, the new velocity about 7.37 and the output
    // about 2.63.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Landing on or past the target stops there, at rest.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
