#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One control point. The tangents are handle positions (not directions): `tangent` shapes the curve coming in,
// `tangent2` the curve going out. Catmull-Rom splines ignore them.
struct SplinePoint {
    Vector3 position;
    Vector3 tangent;
    Vector3 tangent2;
    Vector3 normal = Vector3::up();
    float size = 1.0f;
    Color color = Color::white();

    SplinePoint() = default;
    // A plain point: both handles on the point itself.
    explicit SplinePoint(Vector3 position_) : position(position_), tangent(position_), tangent2(position_) {}
    // The outgoing handle mirrors the incoming one.
    SplinePoint(Vector3 position_, Vector3 tangent_, Vector3 normal_, float size_, Color color_)
        : position(position_),
          tangent(tangent_),
          tangent2(position_ * 2.0f - tangent_),
          normal(normal_),
          size(size_),
          color(color_) {}
};

}  // namespace engine
