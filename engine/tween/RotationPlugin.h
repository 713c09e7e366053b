#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// Rotation to Euler angles in one of the rotate modes.
struct RotationPlugin {
    using Value = Quaternion;

    Vector3 end;
    RotateMode mode = RotateMode::Fast;
    Quaternion startRotation;
    Vector3 startEuler;
    Vector3 change;  // degrees per Euler axis, or the added turn in the axis-add modes

    void Start(Quaternion current, bool relative);
    Quaternion Evaluate(float eased, int increments) const;
    float Distance() const { return change.magnitude(); }
};

// Spherical interpolation between two rotations.
struct SlerpPlugin {
    using Value = Quaternion;

    Quaternion end;
    Quaternion start;

    void Start(Quaternion current, bool relative);
    Quaternion Evaluate(float eased, int increments) const;
    float Distance() const { return Quaternion::Angle(start, end); }
};

}  // namespace engine::detail
