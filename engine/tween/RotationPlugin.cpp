/*
 * Turns a rotation either by Euler angles or along the shortest arc between quaternions. In both
 * plugins Start captures the starting rotation, and Evaluate computes from it afresh, so errors
 * don't build up from frame to frame.
 */
#include "engine/tween/RotationPlugin.h"

#include "engine/math/Mathf.h"

namespace engine::detail {

void RotationPlugin::Start(Quaternion current, bool relative) {
    startRotation = current;
    startEuler = current.eulerAngles();
    switch (mode) {
        case RotateMode::Fast:
            change = relative ? end : end - startEuler;
            // Takes the short way round: from 350 to 10 degrees the change of -340 becomes 20.
            // FastBeyond360 keeps the -340.
            for (int axis = 0; axis < 3; ++axis) change[axis] = Mathf::DeltaAngle(0.0f, change[axis]);
            break;
        case RotateMode::FastBeyond360:
            change = relative ? end : end - startEuler;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            change = end;
            break;
    }
}

Quaternion RotationPlugin::Evaluate(float eased, int increments) const {
    const Vector3 turn = change * (eased + static_cast<float>(increments));
    switch (mode) {
        // The side of the product matters: on the left the turn is about world axes, on the right
        // about the object's own.
        case RotateMode::WorldAxisAdd: return Quaternion::Euler(turn) * startRotation;
        case RotateMode::LocalAxisAdd: return startRotation * Quaternion::Euler(turn);
        case RotateMode::Fast:
        case RotateMode::FastBeyond360: break;
    }
    return Quaternion::Euler(startEuler + turn);
}

void SlerpPlugin::Start(Quaternion current, bool relative) {
    start = current;
    // A relative end is a turn in the start's local frame; it becomes the absolute target here.
    if (relative) end = current * end;
}

Quaternion SlerpPlugin::Evaluate(float eased, int increments) const {
    // Each finished incremental loop turns once more by the whole change.
    const Quaternion step = end * Quaternion::Inverse(start);
    // With increments 1 this starts at the old end and goes on to step * end.
    Quaternion from = start;
    for (int i = 0; i < increments; ++i) from = step * from;
    return Quaternion::SlerpUnclamped(from, step * from, eased);
}

}  // namespace engine::detail
