#include "game/vehicle/visuals/MonoMotorGestureController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/frame/managers/MonoAssist.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

MonoMotorGestureController::WheelData::WheelData(engine::Transform* wheel, engine::WheelCollider* collider,
                                                 const engine::Transform* body)
    : wheelTransform(wheel),
      wheelCollider(collider),
      localStartPosition(wheel ? wheel->localPosition() : Vector3{}),
      across(wheel && body ? body->InverseTransformPoint(wheel->position()).x : 0.0f) {}

void MonoMotorGestureController::Awake() {
    wheelDataList.clear();
    wheelDataList.emplace_back(tr_front.get(), w_front.get(), body.get());
    wheelDataList.emplace_back(tr_rear.get(), w_rear.get(), body.get());
}

void MonoMotorGestureController::Init() {
    if (!isRegister) {
        assist_ = MonoAssist::Instance();
        assist_->EventFixedUpdate.Add({this, &MonoMotorGestureController::OnFixedUpdate});
    }
    isRegister = true;
}

void MonoMotorGestureController::CleanUp() {
    // isRegister stays set: a vehicle that was cleaned up does not spin its wheels again.
    // At quit the dispatcher may already be gone, and its list with it.
    if (assist_) assist_->EventFixedUpdate.Remove({this, &MonoMotorGestureController::OnFixedUpdate});
    assist_ = nullptr;
}

void MonoMotorGestureController::OnDestroy() { CleanUp(); }

void MonoMotorGestureController::NewLean(float ratio, float time) {
    if (!body) return;
    const Vector3 e = body->localEulerAngles();
    const float z = Mathf::SmoothDampAngle(e.z, ratio, smoothZ, time, Mathf::Infinity, engine::Time::deltaTime());
    body->SetLocalEulerAngles({e.x, e.y, z});
    const float roll = Mathf::Repeat(z, 360);
    leanRatio = (roll > 180 ? roll - 360 : roll) / maxLeanAngle;
}

void MonoMotorGestureController::ResetWheelTransform(engine::Transform* front, engine::Transform* rear) {
    tr_front = front;
    tr_rear = rear;
    Awake();
}

Quaternion MonoMotorGestureController::Unroll() {
    if (!body) return Quaternion::identity();
    return unroll_.Get(body->localRotation(), [](Quaternion rotation) {
        const Vector3 e = rotation.eulerAngles();
        return Quaternion::Inverse(Quaternion::Euler(e.x, e.y, 0));
    });
}

Vector3 MonoMotorGestureController::LeanedPosition(Vector3 pose, float across, Quaternion unroll) const {
    const engine::Transform* b = body.get();
    const engine::Transform* parent = b->parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(pose) : pose;
    Vector3 unrolled = unroll * (inParent - b->localPosition());
    unrolled.x = across;
    return unrolled;
}

// The wheel hangs from the body, directly or through the pivot the vehicle wraps it in, so its place in the
// body goes down to its parent's space without the trip through the world and back.
void MonoMotorGestureController::PlaceWheel(engine::Transform& wheel, Vector3 inBody) const {
    const engine::Transform* parent = wheel.parent();
    if (parent == body.get()) {
        wheel.SetLocalPosition(inBody);
        return;
    }
    if (parent && parent->parent() == body.get()) {
        const Vector3 s = parent->localScale();
        if (s.x != 0 && s.y != 0 && s.z != 0) {
            const Vector3 p = Quaternion::Inverse(parent->localRotation()) * (inBody - parent->localPosition());
            wheel.SetLocalPosition({p.x / s.x, p.y / s.y, p.z / s.z});
            return;
        }
    }
    wheel.SetPosition(body->TransformPoint(inBody));
}

void MonoMotorGestureController::OnFixedUpdate() {
    if (!tr_front || !tr_rear) return;
    const float dt = engine::Time::fixedDeltaTime();
    const Quaternion unroll = Unroll();
    for (WheelData& wheel : wheelDataList) {
        engine::Transform* tr = wheel.wheelTransform.get();
        const engine::WheelCollider* collider = wheel.wheelCollider.get();
        if (!tr || !collider) continue;
        const Vector3 pose = collider->WorldCenter();
        if (body) {
            PlaceWheel(*tr, LeanedPosition(pose, wheel.across, unroll));
        } else {
            tr->SetPosition(pose);
        }
        const float rpm = collider->rpm();
        wheel.rotation = Mathf::Repeat(wheel.rotation + dt * rpm * 360 / 60, 360);
        // The spun rotation's y component (a quaternion part, not an angle) eases toward the steer angle,
        // which the game leaves at 0. Of the product with the turn about x, y is the only part used.
        const Quaternion spin = Quaternion::AngleAxis(rpm / 60, Vector3::right());
        const Quaternion local = tr->localRotation();
        const float y = local.y * spin.w + local.z * spin.x;
        const float yaw = y + (collider->steerAngle - y) * std::min(1.0f, 10 * dt);
        tr->SetLocalRotation(Quaternion::Euler(wheel.rotation, yaw, 0));
    }
}
