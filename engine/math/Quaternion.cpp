/*
 * Builds, blends, measures and takes apart unit quaternion rotations. Euler and AngleAxis meet in
 * TurnAbout, while LookRotation makes an orthonormal basis for FromBasis and falls back on
 * FromToRotation when up gives no usable side direction. The blends finish with Normalize, and
 * RotateTowards turns a step in degrees into a blend factor through Angle. eulerAngles() relies on
 * the y * x * z product order in Euler, so the two must change together.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Rotation from an orthonormal basis given as the images of right, up and forward.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds one component from the diagonal, with s four times its size, and
    // divides by s for the others. Choosing a large component keeps s away from zero: a half turn
    // about y has trace -1, where the first formula would divide by 0, but the m11 branch gets s =
    // 4 and y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

float WrapDegrees(double radians) {
    const float degrees = static_cast<float>(radians * 180.0 / 3.14159265358979323846);
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    // In float, 360 minus a tiny angle such as 1e-6 rounds to 360, which has to read as 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// AngleAxis about a unit axis, with the same arithmetic: the axis needs no normalising, and no angle (the
// usual roll of Euler) needs no sine (sin(+-0) is +-0, cos(+-0) is 1).
Quaternion TurnAbout(float angleDeg, Vector3 unitAxis) {
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = half;
    float c = 1.0f;
    if (half != 0.0f) {
        s = std::sin(half);
        c = std::cos(half);
    }
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, c};
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return TurnAbout(yDeg, Vector3::up()) * TurnAbout(xDeg, Vector3::right()) * TurnAbout(zDeg, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz, in double so angles near the poles keep their precision.
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // m12 is minus the sine of the pitch and cosX is never negative, so the pitch lies in -90..90
    // before wrapping. atan2 stays accurate near the poles, where asin loses digits.
    const double ex = std::atan2(-m12, cosX);
    double ey;
    double ez;
    // Near the poles the four entries used here all shrink towards zero, and their atan2 would
    // return noise.
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Pitch of +-90: yaw and roll turn about the same axis, so all of it goes to yaw.
        ey = std::atan2(-m20, m00);
        // At pitch 90 roll works against yaw: Euler(90, 30, 10) is the same rotation as Euler(90,
        // 20, 0).
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // With a zero axis TurnAbout would return only a w of cos(half), which is not unit length.
    if (n == Vector3::zero()) return identity();
    return TurnAbout(angleDeg, n);
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v(q.x, q.y, q.z);
    const float sinHalf = v.magnitude();
    // sinHalf is never negative, so atan2 gives 0..180 and the doubled angle 0..360. The negated
    // quaternion of a 90 degree turn therefore reads as 270 degrees about the opposite axis.
    angleDeg = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-7f ? v / sinHalf : Vector3::right();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float d = Vector3::Dot(a, b);
    // Here both the cross product and 1 + d are close to zero, too little to normalise reliably.
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when from lies along right, and up is then
        // perpendicular to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The sine times the axis with 1 + cosine as w is already a multiple of the half-angle
    // quaternion, so no trigonometry is needed. Right to up gives (0, 0, 1, 1), normalised to a 90
    // degree turn about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // Catches a zero up as well as one parallel to forward.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    // f and r are unit and perpendicular, so their cross product is unit too.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // b and -b are the same rotation; the flip makes the blend take the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: a straight blend is exact enough and avoids dividing by sin(0).
        wa = 1.0f - t;
        wb = t;
    } else {
        // d is within 0..0.9995 here, so acos stays in its domain and sinTheta is well above zero.
        // With d = 0.5 and t = 0.5 both weights are sin(30) / sin(60) = 0.577.
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // Puts the short-arc flip into b's weight. Without sines the turning speed is not constant
    // over t.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Lands on the target exactly and, for a step of zero or more, keeps angle 0 out of the
    // division. At 90 degrees apart a step of 30 gives t = 1/3.
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain. Angles under about 0.16 degrees count as 0, so RotateTowards finishes
    // from there in one step.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace engine
