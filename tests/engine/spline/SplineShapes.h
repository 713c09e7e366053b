#pragma once

#include <cmath>
#include <vector>

#include "engine/spline/SplinePoint.h"

namespace engine::test {

// A wavy road in the XZ plane: control points every 10 m along z, swinging 6 m left and right.
inline std::vector<SplinePoint> WavyPoints(int count) {
    std::vector<SplinePoint> points;
    for (int i = 0; i < count; ++i) {
        const float z = 10.0f * i;
        const float x = 6.0f * std::sin(i * 0.9f);
        // Bezier handles a third of a stretch back along the curve's direction (dx/di = 5.4 cos(0.9 i)).
        const float dx = 5.4f * std::cos(i * 0.9f) / 3.0f;
        SplinePoint p(Vector3(x, 0.0f, z), Vector3(x - dx, 0.0f, z - 10.0f / 3.0f), Vector3::up(), 1.0f + 0.1f * i,
                      Color::white());
        points.push_back(p);
    }
    return points;
}

// A quarter circle of radius r around the origin in the XZ plane, from (r, 0, 0) to (0, 0, r), as one
// Bezier stretch with the usual handle length.
inline std::vector<SplinePoint> QuarterCircle(float r) {
    const float k = 0.5522847f * r;
    SplinePoint a(Vector3(r, 0, 0));
    a.tangent2 = Vector3(r, 0, k);
    a.tangent = Vector3(r, 0, -k);
    SplinePoint b(Vector3(0, 0, r));
    b.tangent = Vector3(k, 0, r);
    b.tangent2 = Vector3(-k, 0, r);
    return {a, b};
}

}  // namespace engine::test
