#include "engine/camera/CameraComposer.h"

#include <cmath>

#include "engine/camera/CameraDamping.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// The turn (degrees) that brings a target seen at `angle` from the centre of a view `halfSpan` degrees wide
// on each side into its zones.
float Correction(float angle, float halfSpan, float deadZone, float softZone, float damping, float deltaTime) {
    const float screen = angle / (2.0f * halfSpan);  // share of the screen from its centre
    const float deadEdge = deadZone * 0.5f;
    if (std::fabs(screen) <= deadEdge) return 0.0f;
    const float toDead = (screen - Mathf::Sign(screen) * deadEdge) * 2.0f * halfSpan;
    const float softEdge = Mathf::Max(softZone * 0.5f, deadEdge);
    const float toSoft = std::fabs(screen) > softEdge ? (screen - Mathf::Sign(screen) * softEdge) * 2.0f * halfSpan
                                                      : 0.0f;
    const float damped = toDead * detail::DampedShare(damping, deltaTime);
    return std::fabs(damped) > std::fabs(toSoft) ? damped : toSoft;
}

// The view's up for `target`: the world's, or with `roll` the target's own once it tilts far enough.
Vector3 ViewUp(const Transform& target, bool roll) {
    if (!roll) return Vector3::up();
    const Vector3 own = target.rotation() * Vector3::up();
    const float tilt = Vector3::Angle(Vector3::up(), own);
    const float share = Mathf::SmoothStep(0.0f, 1.0f, Mathf::InverseLerp(30.0f, 60.0f, tilt));
    return Vector3::Lerp(Vector3::up(), own, share).normalized();
}

}  // namespace

Quaternion CameraComposer::Aim(Vector3 cameraPosition, Quaternion current, const Transform& target,
                               const LensSettings& lens, float aspect, float deltaTime) const {
    const Vector3 point = target.position() + target.rotation() * trackedObjectOffset;
    const Vector3 local = Quaternion::Inverse(current) * (point - cameraPosition);
    if (local.sqrMagnitude() < 1e-8f) return current;
    const float yaw = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    const float pitch = std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * Mathf::Rad2Deg;
    const float halfHeight = lens.fieldOfView * 0.5f;
    const float halfWidth = std::atan(std::tan(halfHeight * Mathf::Deg2Rad) * aspect) * Mathf::Rad2Deg;
    const float turnX = Correction(yaw, halfWidth, deadZoneWidth, softZoneWidth, horizontalDamping, deltaTime);
    const float turnY = Correction(pitch, halfHeight, deadZoneHeight, softZoneHeight, verticalDamping, deltaTime);
    const Quaternion turned = current * Quaternion::AngleAxis(turnX, Vector3::up()) *
                              Quaternion::AngleAxis(-turnY, Vector3::right());
    return Quaternion::LookRotation(turned * Vector3::forward(), ViewUp(target, rollWithTarget));
}

}  // namespace engine
