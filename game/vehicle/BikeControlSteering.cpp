// The player's steering inside the physics step: yaw toward the spline, pull across the road toward the drag
// target, push back inside the road's edges, and the lean the visuals and the camera follow.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/VehicleDriver.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// Zero counts as positive, so in CalAngle a zero yaw error and a centred drag target read as the
// same side.
float SignOf(float x) { return x >= 0 ? 1.0f : -1.0f; }

// The signed angle about `frame`'s up from `from` (laid onto its ground plane) to `to`; positive to the right.
float YawError(const engine::Transform& frame, Vector3 from, Vector3 to) {
    return TotalExtend::AngleSignedTo(Vector3::ProjectOnPlane(from, frame.up()), to, frame.up());
}

// The bend ahead: the signed angle about `frame`'s up from its forward to `ahead` laid onto its ground plane.
float Bend(const engine::Transform& frame, Vector3 ahead) {
    return TotalExtend::AngleSignedTo(frame.forward(), Vector3::ProjectOnPlane(ahead, frame.up()), frame.up());
}

}  // namespace

// Acts only once `p`, the sideways position in `frame`, is outside currentRoadWidth, whose x is
// the left limit and y the right. Without a `target` the bend counts as zero and the smallest push
// applies.
void BikeControl::PushBackFromEdge(engine::Transform& frame, Vector3 tangent, float p, engine::Transform* target,
                                   float factor) {
    const float alpha = Vector3::Angle(frame.right(), tangent);
    // The limits are measured along the frame's right but the push goes along `tangent`, so the
    // two must nearly agree.
    if (alpha >= 15) return;
    const bool left = p < currentRoadWidth.x;
    if (!left && !(p > currentRoadWidth.y)) return;
    const float e = target ? Bend(frame, target->forward()) : 0.0f;
    engine::Rigidbody* body = myRigidbody();
    const Vector3 vN = frame.InverseTransformDirection(body->velocity());
    // The sideways speed goes first, so the impulse does not have to overcome it; the up and
    // forward speeds stay.
    body->SetVelocity(transform()->TransformDirection({0, vN.y, vN.z}));
    // A bend can strengthen the push but not weaken it below 20 * factor. With factor 200, the
    // left edge gives 4000 on a straight, 7000 on a right bend of 35 degrees and still 4000 on a
    // left bend.
    body->AddForce(tangent * ((left ? std::max(e, 20.0f) : std::min(e, -20.0f)) * factor), engine::ForceMode::Impulse);
}

// Turns the body along the nearest point's forward, then pulls it sideways toward the follow
// target's offset and checks the edges last. nearestPoint must be set whenever the vehicle is not
// flying.
void BikeControl::CalAngle(float roadRatio) {
    BikeControlManager* manager = BikeControlManager::I();
    if (manager->IsFlying()) return;
    engine::Transform& N = *manager->nearestPoint->transform();
    engine::Rigidbody* body = myRigidbody();
    const float a = YawError(N, transform()->forward(), N.forward());
    const float b = N.InverseTransformDirection(body->angularVelocity()).y;
    const float r = manager->driver() ? manager->driver()->DragPointRatio() : 0.0f;
    float c;
    if (Throttle() < 0.01f && speed < 10) {
        c = 0.01f;
    } else {
        // The sideways pull applies only while the yaw error and the drag target lie on the same
        // side; in a pipe it applies regardless.
        c = (SignOf(a) == SignOf(r) || isDrivePipe) ? 1.0f : 0.0f;
    }
    // Steering is weak at low speed: a tenth up to 55, half at 75, full from 100.
    const float k = Mathf::Clamp((speed - 50) / 50, 0.1f, 1.0f);
    // Near a spline's end only the turn toward the route is cut, not the damping of the yaw rate: cut too, it
    // left the body spinning at whatever rate it had there, into the kerb before a jump's lip.
    body->AddRelativeTorque(Vector3::up() * ((a * roadRatio - b) * k), engine::ForceMode::VelocityChange);

    lerp = 136;
    if (speed < 100) {
        const engine::AnimationCurve& H = SO_OtherThings::Instance()->curveForPlayerHorizontalMove;
        lerp = 136 * Mathf::Clamp01(H.Evaluate(Mathf::Clamp01(speed / 100)));
    }
    const float p = N.InverseTransformPoint(transform()->position()).x;
    const float o = manager->followTarget ? manager->followTarget->motionOffset.x : 0.0f;
    // The pull needs both a turn still to make and a gap to close. With a = 4, b = 1 and a gap of
    // 0.5 it is 1.5; a gap of 3 would give 9 and is held at 5.
    const float s = Mathf::Clamp(std::fabs(a - b) * (o - p), -5, 5);
    const float L = speed * s * lerp * roadRatio;
    body->AddForce(roadTangent * (c * L));
    // Built from L without `c`, so the vehicle is pressed down even when the sideways pull is
    // switched off.
    body->AddRelativeForce(Vector3::down() * (roadTangent * L).magnitude());

    engine::Transform* target = manager->targetPoint ? manager->targetPoint->transform() : nullptr;
    PushBackFromEdge(N, roadTangent, p, target, 200);
}

// Moves the vehicle across the road toward the drag target and returns the remaining gap as a
// signed share of the road width, 0 in flight.
float BikeControl::CarMoveTranslation(float roadRatio) {
    BikeControlManager* manager = BikeControlManager::I();
    if (manager->IsFlying()) return 0;
    engine::Transform& N = *manager->nearestPoint->transform();
    engine::Rigidbody* body = myRigidbody();
    const float wL = currentRoadWidth.x, wR = currentRoadWidth.y;
    const float r = manager->driver() ? manager->driver()->DragPointRatio() : 0.0f;
    // Maps the drag ratio from -1..1 onto the road: with limits -6 and 6, a ratio of 0.5 gives 3.
    const float T = Mathf::Lerp(wL, wR, (r + 1) / 2);
    const float D = wR - wL;
    const float p = N.InverseTransformPoint(transform()->position()).x;
    auto cancelLateral = [&] {
        const Vector3 local = transform()->InverseTransformDirection(body->velocity());
        body->AddRelativeForce(Vector3::right() * -local.x, engine::ForceMode::VelocityChange);
    };
    if (IsThrottle()) {
        // Handling 50 or less gives 4000, 95 about 7000, and 140 or more 10001.
        const float F = Mathf::Lerp(4000, 10001, Mathf::Clamp01((handling - 50) / 90));
        const float s = Mathf::Clamp(T - p, -D / 2, D / 2);
        const float vN = N.InverseTransformDirection(body->velocity()).x;
        if (isDrivePipe) {
            // `s` is at most half the road width, so this pull needs a pipe wider than 16.
            if (std::fabs(s) > 8) {
                body->AddForce(roadTangent * (F * s * 0.5f * roadRatio));
            } else {
                cancelLateral();
            }
        } else if ((s < 0 && vN < -10) || (s > 0 && vN > 10)) {
            // Already closing in fast enough.
        } else if (std::fabs(s) <= 0.5f) {
            // On target: the leftover sideways speed is removed, or it would carry the vehicle
            // past.
            cancelLateral();
        } else {
            const float ratio = Mathf::Clamp01(maxSpeed > 0 ? speed / maxSpeed : 0.0f);
            // Rounds ten times the curve's value to two decimals: 0.1234 becomes 123 here and 1.23
            // after the division below.
            const float q = std::nearbyint(speedCurve.Evaluate(ratio) * 10 * 100);
            body->AddForce(roadTangent * (F * s / 40 * (q / 100) * roadRatio), engine::ForceMode::Impulse);
        }
    } else {
        const Vector3 local = transform()->InverseTransformDirection(body->velocity());
        // With the throttle released the drag target is not followed; the sideways drift is only
        // cancelled.
        body->AddForce(N.right() * -local.x, engine::ForceMode::VelocityChange);
    }
    // The width test avoids dividing by zero. A target at 3 seen from 0 on a road 12 wide gives
    // 0.25.
    return D > 0 ? Mathf::Clamp((T - p) / D, -1, 1) : 0.0f;
}

void BikeControl::CalLean(float m) {
    BikeControlManager* manager = BikeControlManager::I();
    engine::Transform& N = *manager->nearestPoint->transform();
    const float a = manager->targetPoint ? Bend(N, manager->targetPoint->transform()->forward()) : 0.0f;
    const float s = Mathf::Clamp01(speed / 50);
    MonoMotorGestureController* gesture = manager->motorGesture();
    float lean = m * -40 * s;
    if (std::fabs(a) > 5) {
        // Steering and bend add up before the limit: m = 0.5 and a bend of 10 degrees give 15 +
        // 22.5 = 37.5, and at speed 25 a lean of -18.75.
        const float bendLean = Mathf::Clamp(m * 30 + Mathf::Clamp(a / 20, -1, 1) * 45, -50, 50);
        manager->ApplyCameraOffsetX(-(Mathf::Clamp01(std::fabs(a) / 30) * SignOf(a) * manager->maxCameraShift));
        manager->ApplyCameraFOV();
        lean = -(s * bendLean);
    }
    if (gesture) gesture->NewLean(lean, leanTime);
    // Runs after the offset and FOV calls above, so a slow vehicle in a bend gets both and is then
    // reset.
    if (std::fabs(a) < 5 || speed < manager->minCameraChangeSpeed) {
        manager->ResetCameraOffset();
        manager->ResetCameraFOV();
    }
}
