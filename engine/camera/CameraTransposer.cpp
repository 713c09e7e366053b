/*
 * Moves a camera toward its offset from a target, closing part of the gap on each call.
 */
#include "engine/camera/CameraTransposer.h"

#include "engine/camera/CameraDamping.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 CameraTransposer::Place(Vector3 current, const Transform& target, float deltaTime) const {
    const Quaternion frame = target.rotation();
    const Vector3 desired = target.position() + frame * followOffset;
    // The gap is turned into the target's axes because damping is set per axis there.
    Vector3 gap = Quaternion::Inverse(frame) * (desired - current);
    for (int axis = 0; axis < 3; ++axis) gap[axis] *= detail::DampedShare(damping[axis], deltaTime);
    return current + frame * gap;
}

}  // namespace engine
