// The opponent's half of the physics step, and the contacts between vehicles.
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/tables/SO_OtherThings.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleDriver.h"

using engine::Mathf;
using engine::Vector3;

void BikeControl::MyAIInit(VehicleDriver* driver, const std::vector<float>& gearMaxSpeed,
                           const std::vector<float>& gearAcceleration) {
    myAiCar = driver;
    isAICar = true;
    InitGears(gearMaxSpeed, gearAcceleration);
}

// Runs after the ground locks of the same step and needs myAiCar set, which the caller checks. The
// gear and the tangent are renewed before the steering and the push that use them.
void BikeControl::AIFixedUpdate() {
    AICheckIsLockZRotation();
    GearAiBox();
    CalRoadTangentAI();
    CalAIAngle(1);
    AddForceForwardAI();
}

void BikeControl::AICheckIsLockZRotation() {
    const CarForSelect* root = carRoot();
    if (!root || !root->isCarColliderEnable) return;
    // Unlike the player's, this lock is written after the ground locks, so they do not overwrite
    // it in the same step.
    SetZLock(speed < 5);
}

void BikeControl::GearAiBox() { ShiftGears(currentAiGear); }

void BikeControl::CalRoadTangentAI() {
    if (engine::Transform* M = myAiCar->RoutePoint()) RoadTangentUnder(*M, roadTangentAI);
}

void BikeControl::CalAIAngle(float roadRatio) {
    engine::Transform* M = myAiCar->RoutePoint();
    if (!M) return;
    engine::Rigidbody* body = myRigidbody();
    const Vector3 up = M->up();
    const float a =
        TotalExtend::AngleSignedTo(Vector3::ProjectOnPlane(transform()->forward(), up), M->forward(), up);
    const float b = M->InverseTransformDirection(body->angularVelocity()).y;
    const float k = Mathf::Clamp((speed - 50) / 50, 0.1f, 1.0f);
    // A yaw correction damped by the present yaw rate: the nearer b comes to a, the smaller the
    // push. k grows with speed, 0.1 up to 55 km/h, 0.5 at 75 and 1 from 100. With a = 10, b = 4
    // and 75 km/h the change is 3.
    body->AddRelativeTorque(Vector3::up() * ((a - b) * k * roadRatio), engine::ForceMode::VelocityChange);

    float gain = 136;
    if (speed < 100) {
        gain = 136 * Mathf::Clamp01(SO_OtherThings::Instance()->curveForPlayerHorizontalMove.Evaluate(
                         Mathf::Clamp01(speed / 100)));
    }
    const float p = M->InverseTransformPoint(transform()->position()).x;
    // The sideways demand, limited to 2 either way; the yaw error scales it, so with a equal to b
    // there is none. With an error of 0.5, a wanted offset of 2 and a position of 1 it is 0.5.
    const float s = Mathf::Clamp(std::fabs(a - b) * (myAiCar->LateralOffset() - p), -2, 2);
    const float L = speed * s * gain;
    // The magnitude drops the sign, so a demand to the left or to the right presses the vehicle
    // down alike, ten times as hard in a pipe.
    body->AddRelativeForce(Vector3::down() * ((roadTangentAI * L).magnitude() * (isDrivePipe ? 10.0f : 1.0f)));

    // The opponent's own road, not the player's, bounds its push-back.
    const engine::Vector2 playerWidth = currentRoadWidth;
    currentRoadWidth = myAiCar->RoadWidth();
    PushBackFromEdge(*M, roadTangentAI, p, myAiCar->TargetPoint(), 500);
    // Put back so that the swap does not outlast this call.
    currentRoadWidth = playerWidth;
}

void BikeControl::AddForceForwardAI() {
    engine::Rigidbody* body = myRigidbody();
    speedMultiplier = myAiCar->SpeedMultiplier();
    // speedMultiplier works as a percentage: 120 gives 1.2 times the gear's force. With
    // isLastBeginPosCar set, the first 8 percent of progress divide by 1000 instead, and the same
    // 120 gives 0.12.
    const float divisor = isLastBeginPosCar && myAiCar->Progress() < 0.08f ? 1000.0f : 100.0f;
    if (speed < maxSpeed && isGrounded && !gears.empty() && myAiCar->RoutePoint()) {
        body->AddForce(myAiCar->RoutePoint()->forward() *
                       (gearAcceleratedSpeedArr[currentAiGear] * speedMultiplier / divisor));
    }
    if (speed > maxSpeed) BrakeOverSpeed();
}

// --- Contacts ---------------------------------------------------------------------------------------------

void BikeControl::OnTriggerEnter(engine::Collider& other) { OnAICarCollision(&other); }

void BikeControl::OnAICarCollision(engine::Collider* collider) {
    if (!collider || collider->gameObject()->layer != layerHitBetweenCar) return;
    BikeControlManager* manager = BikeControlManager::I();
    if (!manager->isBeginLevel) return;
    BikeControl* toucher = collider->gameObject()->GetComponentInParent<BikeControl>();
    // This passes on the opponent's component when the player's vehicle touches it. Despite their
    // names, the first call knocks this opponent aside and the second tilts the player's model.
    if (toucher && toucher == manager->bikeControl.get() && toucher != this && isGrounded) {
        CollisionPlayerCar();
        CollisionAICar();
    }
    // The ground locks of the next step take this lock off again.
    if (this == manager->bikeControl.get()) {
        myRigidbody()->constraints |= engine::RigidbodyConstraints::FreezeRotationX;
    }
}

void BikeControl::CollisionPlayerCar() {
    if (!isAICar || !myAiCar) return;
    BikeControl* player = BikeControlManager::I()->bikeControl.get();
    engine::Transform* M = myAiCar->RoutePoint();
    if (!player || !M) return;
    Vector3 dir = player->transform()->position() - transform()->position();
    dir.y = 0;
    if (dir.sqrMagnitude() < 0.001f) return;
    Vector3 forward = transform()->forward();
    forward.y = 0;
    Vector3 push = Vector3::Normalize(M->right());
    // A positive y means the player is on the right: forward (0,0,1) crossed with (1,0,0) gives y
    // = 1. The push is then turned to the left, away from the player.
    if (Vector3::Cross(forward, dir).y > 0) push = -push;

    engine::Rigidbody* body = myRigidbody();
    const Vector3 v = body->velocity();
    body->SetVelocity({v.x * 0.9f, 0, v.z});
    // An unfinished knock is stopped first, otherwise two tweens would move the vehicle at once.
    knockTween_.Kill(false);
    // Added to the pose step by step, so the body keeps moving under its own velocity meanwhile.
    const Vector3 by = push * lateralDistance + transform()->forward() * (Vector3(v.x, 0, 0.5f * v.z).magnitude() * forwardFactor);
    auto done = std::make_shared<float>(0.0f);
    engine::Transform* self = transform();
    knockTween_ = engine::Tweens::To([done] { return *done; },
                                     [done, self, by](float t) {
                                         // Adds just the share since the last call: from t = 0.25
                                         // to 0.6 that is 0.35 of the whole shift. The progress is
                                         // shared with the getter and must outlive this method, so
                                         // it lives on the heap.
                                         self->SetLocalPosition(self->localPosition() + by * (t - *done));
                                         *done = t;
                                     },
                                     1.0f, tweenDuration)
                      .SetEase(engine::Ease::Linear)
                      .SetLink(*gameObject());
}

void BikeControl::CollisionAICar() {
    BikeControl* player = BikeControlManager::I()->bikeControl.get();
    // One tilt at a time: touches during a running one are ignored, sound included.
    if (!player || player->isPlayCarCollisionAnim) return;
    engine::Transform* lean = player->transform()->Find("lean_group");
    if (!lean) return;
    const Vector3 own = transform()->position();
    // Negative z means this opponent is behind the player. Less than 6 behind, the model yaws by
    // 25 and rolls by 5 at the defaults; otherwise it rolls by 20. The amounts come from this
    // opponent's fields, not the player's.
    const float z = player->transform()->InverseTransformPoint(own).z;
    Vector3 toPlayer = player->transform()->position() - own;
    toPlayer.y = 0;
    const float side = Vector3::Dot(toPlayer, transform()->right()) >= 0 ? 1.0f : -1.0f;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundEffect(SoundManager::TOUCH);
    player->isPlayCarCollisionAnim = true;
    engine::Ref<BikeControl> ref(player);
    const Vector3 tilt = (-6 < z && z < 0) ? Vector3(0, side * rotateAmount, -side * rotateZ)
                                           : Vector3(0, 0, side * sideTiltAngle);
    const float time = (-6 < z && z < 0) ? tweenDuration : 0.05f;
    engine::Tweens::Sequence()
        .Append(engine::DOLocalRotate(*lean, tilt, time).SetEase(engine::Ease::Linear))
        .Append(engine::DOLocalRotate(*lean, Vector3::zero(), time).SetEase(engine::Ease::Linear))
        .AppendCallback([ref] {
            if (ref) ref->isPlayCarCollisionAnim = false;
        })
        .SetLink(*lean->gameObject());
}

void BikeControl::OnCollisionEnter(engine::Collision& collision) {
    if (collision.contactCount() == 0 || collision.relativeVelocity.magnitude() < minimumCollisionForce) return;
    if (this != BikeControlManager::I()->bikeControl.get()) return;
    // The hook survives a contact it answers with false and is offered the next one that is hard
    // enough.
    if (OnMyKvcPlayerCollision && OnMyKvcPlayerCollision(collision)) OnMyKvcPlayerCollision = nullptr;
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    const CarForSelect* root = carRoot();
    if (collision.collider && collision.collider->gameObject()->layer == engine::LayerMask::NameToLayer("Trap")) {
        // A trap counts as a hit while the root's collider flag is on and no shield is active;
        // without a root component no event is sent.
        if (root && root->isCarColliderEnable && !(root->Shield && root->Shield->activeSelf())) {
            EventCenter::SendEvent(this, EventCode::Game_PlayerHit);
        }
    } else if (other->layer == engine::LayerMask::NameToLayer("carRoot")) {
        // Cancels the push the opponent gave this body in that step.
        myRigidbody()->AddForce(-collision.impulse, engine::ForceMode::Impulse);
    }
}
