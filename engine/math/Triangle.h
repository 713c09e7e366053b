#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The point of triangle (a, b, c) nearest to p (Ericson, Real-Time Collision Detection, 5.1.5). In double:
// the products of a long thin triangle (a road's span) cancel to noise in float.
inline Vector3 ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    struct D {
        double x, y, z;
        D(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
        D(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
        D operator-(D o) const { return {x - o.x, y - o.y, z - o.z}; }
        D operator+(D o) const { return {x + o.x, y + o.y, z + o.z}; }
        D operator*(double k) const { return {x * k, y * k, z * k}; }
        double Dot(D o) const { return x * o.x + y * o.y + z * o.z; }
        Vector3 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    };
    const D P(p), A(a), B(b), C(c);
    const D ab = B - A, ac = C - A, ap = P - A;
    const double d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const D bp = P - B;
    const double d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return (A + ab * (d1 / (d1 - d3))).ToFloat();
    const D cp = P - C;
    const double d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return (A + ac * (d2 / (d2 - d6))).ToFloat();
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return (B + (C - B) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)))).ToFloat();
    const double denom = 1 / (va + vb + vc);
    return (A + ab * (vb * denom) + ac * (vc * denom)).ToFloat();
}

}  // namespace engine
