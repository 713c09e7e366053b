#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// The spline's frame at one percent: forward along the curve, up along the interpolated normal (made
// perpendicular to forward), right across.
struct SplineSample {
    Vector3 position;
    Vector3 up = Vector3::up();
    Vector3 forward;
    Color color = Color::white();
    float size = 1.0f;
    double percent = 0.0;

    Vector3 right() const { return Vector3::Cross(up, forward).normalized(); }
    Quaternion rotation() const { return Quaternion::LookRotation(forward, up); }
};

}  // namespace engine
