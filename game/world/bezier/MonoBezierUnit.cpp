/*
 * Decides on trigger entry whether a vehicle is lined up, and on exit, if it is also fast enough,
 * flies it along a freshly built chain of points. Fly switches gravity, down force and anti-roll
 * bars off and runs two tween sequences side by side, one for position and one for rotation. The
 * position sequence stands for the flight: its activity is what IsFlying reports and its
 * completion calls OnFlightEnd. Both OnFlightEnd and Interrupt switch the physics back on for the
 * vehicle in controller, so that reference must not change while a flight runs.
 */
#include "game/world/bezier/MonoBezierUnit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/track/ColliderOwner.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/RaceVehicle.h"
#include "game/world/bezier/BezierUtilsTool.h"

bool MonoBezierUnit::PassTest(float a, float x, float s, float maxAngleRatio, float maxMidRatio) {
    // The angle limit is exclusive and comes before both ways of passing.
    if (a >= maxAngleRatio || a <= -maxAngleRatio) return false;
    // Nearly straight entries need only be near the middle: with s = 10 and a = 0.05, an offset of
    // 2 passes because it is below 2.5.
    if (-maxMidRatio <= a && a <= maxMidRatio && std::abs(x) < 0.25f * s) return true;
    // Otherwise the heading must have the opposite sign to the offset, which means it leads back
    // toward the middle. Only the sign of x counts here, not its size.
    return a * x < 0 && std::abs(a - 0.1f) / 0.4f * s * 0.5f * 0.9f < std::abs(a);
}

// Up to 80 km/h a segment takes the full 0.5 s; at 160 it takes 0.25 s, so 10 segments last 2.5 s.
// The test for a positive speed keeps zero out of the division.
float MonoBezierUnit::SegmentTime(float speed) { return speed > 0 ? std::min(40 / speed, 0.5f) : 0.5f; }

float MonoBezierUnit::FinalZ(bool absolute, float finalRotationZ, float roll) {
    if (!absolute) return finalRotationZ;
    // fmod keeps the sign of its input, so adding 360 and reducing again brings a negative roll
    // into 0 to 360: -10 becomes 350.
    const float z = std::fmod(std::fmod(roll, 360.0f) + 360.0f, 360.0f);
    // Takes the short way back to upright and then adds the wanted roll. For a finalRotationZ of
    // 30, a roll of 20 gives 10 and a roll of 350 gives 40.
    return z > 180 ? 360 - z + finalRotationZ : finalRotationZ - z;
}

// Keeps the sign outside the root, so -4 gives -2 and a negative distance does not end in NaN.
float MonoBezierUnit::Q(float v) {
    if (std::abs(v) < 0.005f) return 0;
    return v < 0 ? -std::sqrt(std::abs(v)) : std::sqrt(v);
}

engine::Transform& MonoBezierUnit::AssistRoot() {
    if (!_assistRoot) _assistRoot = engine::GameObject::Create("AssistRoot", transform())->transform();
    return *_assistRoot;
}

bool MonoBezierUnit::IsFlying() const { return queue.IsActive(); }

const BikeControl* MonoBezierUnit::Captured() const { return controller.get(); }

void MonoBezierUnit::EndFlightsOf(const BikeControl& control) {
    // Captured still names the last vehicle after its flight has ended, hence the second test.
    for (MonoBezierUnit* unit : engine::Object::FindObjectsOfType<MonoBezierUnit>())
        if (unit->Captured() == &control && unit->IsFlying()) unit->Interrupt();
}

void MonoBezierUnit::OnTriggerEnter(engine::Collider& other) {
    if (!RaceVehicleOf(other)) return;
    const engine::Vector3 heading = other.transform()->forward();
    const float a = engine::Vector3::ProjectOnPlane(heading, transform()->forward()).x;
    // The offset is measured at the point of the collider's bounds nearest to the unit's centre,
    // in the unit's own space, not at the vehicle's pivot.
    const float x = transform()->InverseTransformPoint(other.bounds().ClosestPoint(transform()->position())).x;
    // The verdict is kept for OnTriggerExit, where the flight starts.
    isAllowPass = PassTest(a, x, transform()->localScale().x, MaxAngleRatio, MaxMidRatio);
}

void MonoBezierUnit::OnTriggerExit(engine::Collider& other) {
    if (!isAllowPass || !RaceVehicleOf(other)) return;
    auto* control = ColliderOwner(other)->GetComponent<BikeControl>();
    if (!control) return;
    // A flight under way ends here, whoever comes through next: the vehicle it carried gets its gravity, down
    // force and anti-roll bars back (an opponent close behind left the player weightless for the race).
    if (IsFlying()) Interrupt();
    // Set only after Interrupt, which restores the physics of whichever vehicle this points to.
    controller = control;
    // The handler is installed before the speed test, so a vehicle too slow to fly gets it as
    // well. It holds a Ref because the vehicle can outlive this unit.
    control->OnMyKvcPlayerCollision = [unit = engine::Ref<MonoBezierUnit>(this)](const engine::Collision& c) {
        return !unit || unit->IsInterrupt(c);
    };
    if (control->speed < MinTriggerSpeed) return;
    Fly(*control);
}

void MonoBezierUnit::CreateBezier(const engine::Transform& beginTransform) {
    // Only the current flight's points stay.
    for (auto& point : CurvePointList)
        if (point) engine::Object::Destroy(point->gameObject());
    CurvePointList.clear();
    // The old points are already gone here, so a missing control or end point leaves the list
    // empty and Fly gives up.
    if (!ControlPoint || !EndPoint) return;
    const float finalZ = FinalZ(isRotateZAbslute, finalRotationZ, beginTransform.eulerAngles().z);
    for (engine::Transform* point : BezierUtilsTool::GetBeizerTRList(beginTransform, ControlPoint->position(), *EndPoint,
                                                                      segmentNum, finalZ, "assist_point_", AssistRoot()))
        CurvePointList.emplace_back(point);
}

void MonoBezierUnit::SetFlightSwitches(BikeControl& control, bool on) {
    if (engine::Rigidbody* body = control.myRigidbody()) body->useGravity = on;
    control.isExcuteDownForce = on;
    control.isExcuteAntiRollBar = on;
}

void MonoBezierUnit::Fly(BikeControl& control) {
    engine::Transform& car = *control.transform();
    engine::Rigidbody* body = control.myRigidbody();
    if (!body) return;
    CreateBezier(car);
    // Up to this point nothing on the vehicle has changed, so giving up needs no restoring.
    if (CurvePointList.empty()) return;
    for (auto& s : sequenceList) s.Kill();
    // Both sequences stay paused until their segments are appended, so that they start together.
    queue = engine::Tweens::Sequence().SetLink(*gameObject()).Pause();
    engine::Sequence rotation = engine::Tweens::Sequence().SetLink(*gameObject()).Pause();
    sequenceList = {queue, rotation};

    const float n = static_cast<float>(segmentNum);
    // Turns the configured distances into rates of change for the vertical speed, guarding both
    // divisions against zero. With 10 segments and index 4, a distance to the end of 15 gives Q(15
    // / (10 / 6)) = Q(9) = 3, and one from the beginning of 16 gives Q(16 / 4) = 2.
    const float afterIndex = n - static_cast<float>(OpenGravityIndex);
    gapToEnd = afterIndex != 0 ? Q(gravityControlYDistanceToEnd / (n / afterIndex)) : 0;
    gapFromBegin = OpenGravityIndex != 0 ? Q(gravityControlYDistanceFromBegin / static_cast<float>(OpenGravityIndex)) : 0;
    engine::Vector3 flat = body->velocity();
    flat.y = 0;
    // Despite its name this is the horizontal speed at take-off, which OnFlightEnd hands back
    // along the new heading.
    forwardForce = flat.magnitude();
    const float dt = SegmentTime(control.speed);
    // Added to each point's roll below. In absolute mode FinalZ has already subtracted it, so a
    // roll of 20 and a target of 30 give a curve roll of 10, and adding 20 leads back to 30.
    const float roll = isIgnoreCarOriginalZAngle ? 0 : car.eulerAngles().z;
    engine::Ref<engine::Rigidbody> flown(body);
    for (int i = 0; i < static_cast<int>(CurvePointList.size()); ++i) {
        engine::Transform* point = CurvePointList[static_cast<std::size_t>(i)].get();
        auto move = engine::DOMove(car, point->position(), dt).SetEase(engine::Ease::Linear);
        // The tween moves the vehicle; this shapes only the body's vertical speed, which is still
        // there when the flight ends. Segments before OpenGravityIndex let a climb die down to
        // zero, the one at the index starts from zero, and later ones build up a fall.
        if (isOpenGravityControl) {
            if (i < OpenGravityIndex) {
                move.OnUpdate([flown, gap = gapFromBegin] {
                    if (!flown) return;
                    engine::Vector3 v = flown->velocity();
                    v.y = v.y > 0 ? v.y - gap * engine::Time::deltaTime() : 0;
                    flown->SetVelocity(v);
                });
            } else if (i > OpenGravityIndex) {
                move.OnUpdate([flown, gap = gapToEnd] {
                    if (!flown) return;
                    engine::Vector3 v = flown->velocity();
                    v.y -= gap * engine::Time::deltaTime();
                    flown->SetVelocity(v);
                });
            } else {
                move.OnStart([flown] {
                    if (!flown) return;
                    engine::Vector3 v = flown->velocity();
                    v.y = 0;
                    flown->SetVelocity(v);
                });
            }
        }
        queue.Append(move);
        engine::Vector3 euler = point->eulerAngles();
        euler.z += roll;
        rotation.Append(engine::DORotate(car, euler, dt, engine::RotateMode::Fast).SetEase(engine::Ease::Linear));
    }
    // From here on, every way out of the flight has to switch these back on.
    SetFlightSwitches(control, false);
    queue.OnComplete([this] { OnFlightEnd(); });
    queue.Play();
    rotation.Play();
}

void MonoBezierUnit::OnFlightEnd() {
    BikeControl* control = controller.get();
    if (!control) return;
    // Physics comes back before any force or speed is applied.
    SetFlightSwitches(*control, true);
    CheckTweenFinishAddForce(*control);
    // Replaces the horizontal speed and keeps the vertical one, so a fall built up during the
    // flight carries on.
    if (engine::Rigidbody* body = control->myRigidbody(); body && isAddOriForce)
        body->SetVelocity(engine::Vector3(0, body->velocity().y, 0) + control->transform()->forward() * forwardForce);
    control->OnMyKvcPlayerCollision = nullptr;
    // The push after landing helps the player only, whoever flew.
    if (!isAddExtraForceAfterGrounded || control != BikeControlManager::I()->bikeControl.get()) return;
    engine::Ref<BikeControl> player(control);
    // The settings are copied so that the push does not depend on this unit still existing.
    const float window = extraForceAfterGroundedTime, ratio = extraForceAfterGroundedForceRatio;
    const bool reduce = extraForceAfterGroundedNeedLinerReduce;
    MonoAssist::Instance()->AddOneTimeKeepExecuteForFixedUpdate(window, [player, window, ratio, reduce](float h) {
        // Checked at each step: time in the air or off the throttle gives no push and does not
        // extend the window.
        if (!player || !player->isGrounded || BikeControlManager::I()->ThrottleValue() <= 0.1f || !player->COM) return;
        if (engine::Rigidbody* body = player->myRigidbody())
            body->AddForce(player->COM->forward() * (ratio * (reduce ? window - h : window)), engine::ForceMode::Force);
    }, {});
}

void MonoBezierUnit::CheckTweenFinishAddForce(BikeControl& control) {
    if (!isTweenFinishAddForce || OnCompleteAddForceCount <= 0) return;
    engine::Ref<BikeControl> pushed(&control);
    const engine::Vector3 force = AddForce;
    auto push = [pushed, force](int times) {
        if (!pushed) return;
        if (engine::Rigidbody* body = pushed->myRigidbody())
            for (int i = 0; i < times; ++i) body->AddRelativeForce(force, engine::ForceMode::Force);
    };
    // Split, the pushes are spread one per update over the count; otherwise all of them land in a
    // single update.
    if (isSplitUpdate)
        MonoAssist::Instance()->AddCountUpdate(OnCompleteAddForceCount, [push] { push(1); }, 0);
    else
        MonoAssist::Instance()->AddOnceUpdate([push, count = OnCompleteAddForceCount] { push(count); });
}

bool MonoBezierUnit::IsInterrupt(const engine::Collision& collision) {
    // Contacts with anything not carrying the tag leave the flight running.
    if (!collision.collider || !collision.collider->gameObject()->CompareTag(InterruptTag)) return false;
    engine::Log::Info("贝塞尔单元打断");
    Interrupt();
    return true;
}

void MonoBezierUnit::Interrupt() {
    // Killed without completing, the position sequence does not call OnFlightEnd, so the take-off
    // speed is not handed back and no landing push follows.
    for (auto& s : sequenceList) s.Kill();
    // Cut short, the vehicle gets its gravity, down force and anti-roll bars back.
    if (BikeControl* control = controller.get()) SetFlightSwitches(*control, true);
}
