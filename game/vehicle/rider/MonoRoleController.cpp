/*
 * Chooses a rider pose from the vehicle's speed and wheel contact and eases the rig toward it.
 * While the animator's object is active, Update first damps current toward target and then picks a
 * state, so hands, feet, seat and body start toward a newly picked pose one frame later. The
 * setters copy their pose from ikConfig, so OnEnable must have found the vehicle's row before they
 * are used. The velocities in smooth carry over between frames, which keeps the motion continuous
 * when the target changes midway.
 */
#include "game/vehicle/rider/MonoRoleController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/VehicleDriver.h"
#include "game/vehicle/rider/SO_CarAndRoleIKConfig.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

// Without a CarForSelect the lookup is for vehicle 0. The first row with the right id wins, and a
// missing table or row throws before any pose is set.
void MonoRoleController::OnEnable() {
    car = GetComponent<CarForSelect>();
    gestureController = GetComponent<MonoMotorGestureController>();
    const int carId = car ? car->CarID : 0;
    const engine::Ref<SO_CarAndRoleIKConfig> table = SO_CarAndRoleIKConfig::Instance();
    const CarAndRoleIkConfig* row = nullptr;
    if (table) {
        for (const CarAndRoleIkConfig& candidate : table->ikConfigList) {
            if (candidate.CarID == carId) {
                row = &candidate;
                break;
            }
        }
    }
    if (!row) {
        throw engine::ContentError(std::string(SO_CarAndRoleIKConfig::ResourcePath) + ".json", "ikConfigList",
                                   "no rider poses for vehicle " + std::to_string(carId));
    }
    ikConfig = *row;
    // Set here, without easing, because SetIdle returns at once while the state is already 0, as
    // it is by default. After a re-enable in another state, SetIdle also resets the animator and
    // tells the handler.
    target = current = ikConfig.Idle;
    SetIdle();
    if (isCloseIK && bodyIK) bodyIK->SetEnabled(false);
}

// The handler is optional. The call through a member pointer is still virtual, so it reaches the
// subclass's override.
void MonoRoleController::Notify(void (AbsRoleControllerHandler::*react)()) {
    if (extraHandler) (extraHandler.get()->*react)();
}

void MonoRoleController::SetIdle() {
    if (currentState == 0) return;
    currentState = 0;
    LookAtTween();
    if (animator) animator->SetInteger("drive_or_idle", 1);
    target = ikConfig.Idle;
    Notify(&AbsRoleControllerHandler::OnIdle);
}

void MonoRoleController::SetDrive() {
    if (currentState == 1) return;
    // Unlike the other riding poses, the state changes before the look-at reads it.
    currentState = 1;
    EnterRidingPose(1, ikConfig.Drive, 1, &AbsRoleControllerHandler::OnDrive);
}

void MonoRoleController::SetDriveSpeed() {
    if (currentState == 2) return;
    EnterRidingPose(2, ikConfig.Drive, 1, &AbsRoleControllerHandler::OnDriveSpeed);
}

void MonoRoleController::SetStand() {
    if (currentState == 3) return;
    EnterRidingPose(3, ikConfig.Stand, 0.8f, &AbsRoleControllerHandler::OnStand);
}

void MonoRoleController::EnterRidingPose(int state, const IkConfig& pose, float driveOrStand,
                                         void (AbsRoleControllerHandler::*react)()) {
    // Reads currentState and target, so it has to run before both are overwritten: going from
    // state 2 to 3, the head moves to the drive pose's speed point, not to the stand pose's point.
    LookAtTween();
    currentState = state;
    target = pose;
    if (animator) animator->SetInteger("drive_or_idle", 2);
    SetAnimatorFloatSmooth("drive_or_stand", driveOrStand, 0.8f);
    Notify(react);
}

// The end point comes from the pose being left: the speed point only while the state is still 2.
void MonoRoleController::LookAtTween() {
    if (!lookAt) return;
    const Vector3 end = currentState == 2 ? target.lookAtPosSpeed : target.lookAtPos;
    // One tween serves every change of pose: it is built at the first, kept after finishing by
    // SetAutoKill(false), and later only given new ends and restarted from where the head is.
    if (!tweenLookAt) {
        engine::Ref<engine::Transform> head = lookAt;
        tweenLookAt = engine::Tweens::To([head] { return head ? head->localPosition() : Vector3{}; },
                                         [this, head](Vector3 v) {
                                             current.lookAtPos = v;
                                             if (head) head->SetLocalPosition(v);
                                         },
                                         end, 0.5f)
                          .SetAutoKill(false)
                          .SetLink(*gameObject());
        return;
    }
    tweenLookAt.Pause();
    tweenLookAt.ChangeValues(lookAt->localPosition(), end);
    tweenLookAt.Restart();
}

// Emptying the map makes the next SetAnimatorFloatSmooth build a fresh tween. The look-at tween is
// not in the map and is left alone.
void MonoRoleController::CleanUp() {
    for (auto& [key, tween] : tweenDic) tween.Kill();
    tweenDic.clear();
}

void MonoRoleController::SetAnimatorFloatSmooth(const std::string& key, float value, float speed) {
    if (!animator) return;
    const float from = animator->GetFloat(key);
    // Called every frame: a tween still running is replayed from where the float stands, which draws the same
    // curve as a new one would.
    if (auto it = tweenDic.find(key); it != tweenDic.end()) {
        if (it->second.IsActive()) {
            it->second.ChangeValues(from, value, speed).Restart();
            return;
        }
    }
    engine::Ref<engine::Animator> anim = animator;
    // Speed-based, so the time follows from the distance: 0.2 to 1 at 0.8 takes one second. The
    // callbacks hold their own copies of the animator reference and the key, because they run
    // after this call has returned.
    tweenDic[key] = engine::Tweens::To([anim, key] { return anim ? anim->GetFloat(key) : 0.0f; },
                                       [anim, key](float v) {
                                           if (anim) anim->SetFloat(key, v);
                                       },
                                       value, speed)
                        .ChangeStartValue(from)
                        .SetSpeedBased()
                        .SetEase(engine::Ease::OutQuad);
}

void MonoRoleController::Update() {
    if (!animator || !animator->gameObject()->activeInHierarchy()) return;
    // Comes before the checks below, so the easing goes on in test mode or without a bike; those
    // checks stop only the choice of pose.
    UpdateIkValue();
    BikeControlManager* manager = BikeControlManager::I();
    BikeControl* bike = car ? car->bikeControl() : nullptr;
    if (isTest || !manager->isCamAndGestureControl || !bike) return;
    // With control switched off, an airborne bike is handled like a grounded one, so its air time
    // does not grow and it does not enter the stand pose here.
    if (bike->GroundedNum() > 0 || !manager->isControl) {
        const auto* progress = GetComponent<MonoPlayerCarLevelProgress>();
        const bool finished = bike->isAICar ? bike->myAiCar && bike->myAiCar->IsFinish() : progress && progress->IsFinish();
        if (finished) {
            SetAnimatorFloatSmooth("left_right", 0, 0.8f);
            return;
        }
        airTime = 0;
        const float s = bike->speed, M = bike->maxSpeed;
        if (s > 0.5f * M) {
            // 0 at half the top speed and 1 from 70 % of it: with maxSpeed 200, a speed of 120
            // gives (120 - 100) / 40 = 0.5.
            SetAnimatorFloatSmooth("drive", Mathf::Clamp01((s - 0.5f * M) / (0.2f * M)), 2);
            SetDriveSpeed();
        }
        if (s > 2) {
            const float lean = gestureController ? gestureController->leanRatio : 0.0f;
            // The sign is flipped and the range is used up at a lean ratio of 0.2: 0.1 gives -0.5,
            // while -0.3 gives 1.5, cut to 1.
            SetAnimatorFloatSmooth("left_right", Mathf::Clamp(-5 * lean, -1, 1), 2);
            SetDrive();
        } else {
            SetIdle();
            SetAnimatorFloatSmooth("left_right", 0, 0.8f);
        }
    } else {
        airTime += engine::Time::deltaTime();
        // Hops of up to 0.1 s leave the riding pose alone; at 60 frames a second the rider stands
        // up by about the seventh frame in the air.
        if (airTime > 0.1f && currentState != 3) SetStand();
    }
}

// Damps the angle between the two rotations toward 0 and slerps by the share covered: with 40
// degrees to go and 30 left after damping, the step is 1 - 30 / 40 = 0.25. The absolute dot
// product treats q and -q as the same rotation, the cap at 1 keeps rounding from making acos
// return NaN, and the test on theta prevents a division by 0.
Quaternion MonoRoleController::SmoothRotation(Quaternion from, Quaternion to, float& velocity) const {
    if (from == to) return from;
    const float theta = 2 * std::acos(std::min(std::fabs(Quaternion::Dot(from, to)), 1.0f)) * Mathf::Rad2Deg;
    if (theta <= 0) return from;
    const float d = Mathf::SmoothDampAngle(theta, 0, velocity, smoothTime, Mathf::Infinity, engine::Time::deltaTime());
    return Quaternion::Slerp(from, to, 1 - d / theta);
}

// Needs a live animator, which Update has checked, because the body is the animator's own
// transform. The look-at point is not eased here; its tween moves it.
void MonoRoleController::UpdateIkValue() {
    if (isCloseIK) return;
    const float dt = engine::Time::deltaTime();
    auto damp = [&](float& value, float goal, float& velocity) {
        value = Mathf::SmoothDamp(value, goal, velocity, smoothTime, Mathf::Infinity, dt);
    };
    auto dampV = [&](Vector3& value, Vector3 goal, Vector3& velocity) {
        value = Vector3::SmoothDamp(value, goal, velocity, smoothTime, Mathf::Infinity, dt);
    };
    IkConfig& c = current;
    const IkConfig& t = target;
    // Holds damping velocities, not a pose. SmoothDamp updates them by reference, so they must
    // persist from one frame to the next.
    IkConfig& v = smooth;
    damp(c.bodyPosWeight, t.bodyPosWeight, v.bodyPosWeight);
    damp(c.leftHandPosWeight, t.leftHandPosWeight, v.leftHandPosWeight);
    damp(c.leftHandRotWeight, t.leftHandRotWeight, v.leftHandRotWeight);
    damp(c.rightHandPosWeight, t.rightHandPosWeight, v.rightHandPosWeight);
    damp(c.rightHandRotWeight, t.rightHandRotWeight, v.rightHandRotWeight);
    damp(c.leftFootPosWeight, t.leftFootPosWeight, v.leftFootPosWeight);
    damp(c.leftFootRotWeight, t.leftFootRotWeight, v.leftFootRotWeight);
    damp(c.rightFootPosWeight, t.rightFootPosWeight, v.rightFootPosWeight);
    damp(c.rightFootRotWeight, t.rightFootRotWeight, v.rightFootRotWeight);

    // The limbs' positions take two damping steps a frame, the seat and the body one.
    auto limbs = [&] {
        dampV(c.handleLPos, t.handleLPos, v.handleLPos);
        dampV(c.handleRPos, t.handleRPos, v.handleRPos);
        dampV(c.pedalLPos, t.pedalLPos, v.pedalLPos);
        dampV(c.pedalRPos, t.pedalRPos, v.pedalRPos);
    };
    limbs();
    c.handleLRot = SmoothRotation(c.handleLRot, t.handleLRot, rotationVelocity_[0]);
    c.handleRRot = SmoothRotation(c.handleRRot, t.handleRRot, rotationVelocity_[1]);
    c.pedalLRot = SmoothRotation(c.pedalLRot, t.pedalLRot, rotationVelocity_[2]);
    c.pedalRRot = SmoothRotation(c.pedalRRot, t.pedalRRot, rotationVelocity_[3]);
    c.seatRot = SmoothRotation(c.seatRot, t.seatRot, rotationVelocity_[4]);
    auto place = [](const engine::Ref<engine::Transform>& tr, Vector3 position, const Quaternion* rotation) {
        if (!tr) return;
        tr->SetLocalPosition(position);
        if (rotation) tr->SetLocalRotation(*rotation);
    };
    // The second step uses the same frame time and velocities as the first, so hands and feet
    // close in on their goals sooner than the seat and body. Their transforms are written only
    // after it.
    limbs();
    place(handleL, c.handleLPos, &c.handleLRot);
    place(handleR, c.handleRPos, &c.handleRRot);
    place(pedalL, c.pedalLPos, &c.pedalLRot);
    place(pedalR, c.pedalRPos, &c.pedalRRot);
    dampV(c.seatPos, t.seatPos, v.seatPos);
    place(seat, c.seatPos, &c.seatRot);
    dampV(c.rolePosition, t.rolePosition, v.rolePosition);
    engine::Transform* body = animator->transform();
    body->SetLocalPosition(c.rolePosition);

    // Damped as Euler angles, so a turn across 0°/360° goes the long way round.
    const auto angles = [](Quaternion q) { return q.eulerAngles(); };
    const Vector3 euler = Vector3::SmoothDamp(bodyEuler_.Get(c.roleRotation, angles), bodyGoalEuler_.Get(t.roleRotation, angles),
                                              bodyEulerVelocity_, smoothTime, Mathf::Infinity, dt);
    c.roleRotation = Quaternion::Euler(euler);
    body->SetLocalRotation(c.roleRotation);

    // Without a solver the transforms above are still moved. The weights are eased like the
    // positions, so the effectors fade between poses instead of snapping.
    if (!bodyIK) return;
    engine::IKSolverFullBody& solver = bodyIK->solver;
    solver.leftHandEffector.positionWeight = c.leftHandPosWeight;
    solver.leftHandEffector.rotationWeight = c.leftHandRotWeight;
    solver.rightHandEffector.positionWeight = c.rightHandPosWeight;
    solver.rightHandEffector.rotationWeight = c.rightHandRotWeight;
    solver.bodyEffector.positionWeight = c.bodyPosWeight;
    solver.leftFootEffector.positionWeight = c.leftFootPosWeight;
    solver.leftFootEffector.rotationWeight = c.leftFootRotWeight;
    solver.rightFootEffector.positionWeight = c.rightFootPosWeight;
    solver.rightFootEffector.rotationWeight = c.rightFootRotWeight;
}
