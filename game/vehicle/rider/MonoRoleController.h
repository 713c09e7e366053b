#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/anim/animator/Animator.h"
#include "engine/anim/ik/FullBodyIK.h"
#include "engine/core/BitwiseCache.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "game/vehicle/rider/AbsRoleControllerHandler.h"
#include "game/vehicle/rider/IkConfig.h"

class CarForSelect;
class MonoMotorGestureController;

// The rider on a vehicle: one of four poses (0 idle, 1 drive, 2 drive at speed, 3 stand) chosen from the
// vehicle's speed and ground contact, the animator parameters that go with it, and every frame the hand,
// foot, seat and body targets eased toward the pose.
class MonoRoleController : public engine::Component {
public:
    engine::Ref<engine::Transform> handleL, handleR, seat, pedalL, pedalR, lookAt;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::FullBodyIK> bodyIK;
    float smoothTime = 0.2f;
    bool isTest = false;
    bool isCloseIK = false;
    engine::Ref<AbsRoleControllerHandler> extraHandler;

    CarAndRoleIkConfig ikConfig;
    IkConfig current, target, smooth;
    int currentState = 0;
    float airTime = 0;
    std::map<std::string, engine::Tweener, std::less<>> tweenDic;
    engine::Tweener tweenLookAt;
    engine::Ref<CarForSelect> car;
    engine::Ref<MonoMotorGestureController> gestureController;

    void SetIdle();
    void SetDrive();
    void SetDriveSpeed();
    void SetStand();
    // Kills every running animator tween without completing it.
    void CleanUp();
    // Moves an animator float toward `value` at `speed` units per second.
    void SetAnimatorFloatSmooth(const std::string& key, float value, float speed);
    void UpdateIkValue();

    void OnEnable() override;
    void Update() override;

private:
    void LookAtTween();
    void EnterRidingPose(int state, const IkConfig& pose, float driveOrStand, void (AbsRoleControllerHandler::*react)());
    void Notify(void (AbsRoleControllerHandler::*react)());
    engine::Quaternion SmoothRotation(engine::Quaternion from, engine::Quaternion to, float& velocity) const;
    // The Euler angles of the body's rotation and of its goal, which often stay as they are from frame to frame.
    engine::BitwiseCache<engine::Quaternion, engine::Vector3> bodyEuler_, bodyGoalEuler_;
    // handle L, handle R, pedal L, pedal R, seat, body.
    std::array<float, 6> rotationVelocity_{};
    engine::Vector3 bodyEulerVelocity_;
};
