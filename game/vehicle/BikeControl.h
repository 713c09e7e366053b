#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/tween/Tween.h"
#include "game/vehicle/Gear.h"

namespace engine {
class AudioClip;

}  // namespace engine
class CarForSelect;
class MyKvcSoundEffectAudioSourceAutoFollowVolume;
class VehicleDriver;

// The physics controller of every race vehicle: a rigid body on four wheel colliders (front right, front left,
// rear right, rear left), driven along the route, pushed across it toward a lateral target and yawed toward
// the spline. The player's vehicle reads its route from the driving manager; an opponent's from its driver.
class BikeControl : public engine::Component {
public:
    static constexpr int WheelCount = 4;
    enum Wheel { FR = 0, FL = 1, RR = 2, RL = 3 };

    // Content.
    engine::AnimationCurve speedCurve;  // lateral-move gain by speed ratio
    engine::Ref<engine::BoxCollider> hit_between_boxCollider;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    std::array<engine::Ref<engine::WheelCollider>, WheelCount> wheelColliders;
    std::array<engine::Ref<engine::Transform>, WheelCount> wheelTransfroms;
    engine::Ref<engine::Transform> COM;
    float maxSpeed = 200;
    float antiRollVertical = 0;
    float antiRollForceFrontHorizontal = 0;
    float antiRollForceRearHorizontal = 0;
    float antiRollForceFrontVertical = 0;  // the left pair's force of the last step
    float antiRollForceRearVertical = 0;   // the right pair's
    float downForce = 25;
    float extraDownForce = 0;
    float extraAlwaysDownForce = 0;
    float ExtraGravity = 0;
    bool isExcuteDownForce = true;
    // Set every step by a belt's or a zone's body control while it rights the vehicle in the air: its pitch and
    // roll stay free of the airborne rotation locks for the righting torque. Taken back by each step's locks.
    bool bodyControlRequested = false;
    // Set every step by a zone while it slows the vehicle down; taken back by the next step's wheels.
    bool slowDownRequested = false;
    bool isExcuteAntiRollBar = true;
    engine::Ref<engine::AudioClip> engineClipHigh;
    engine::Ref<engine::AudioClip> engineClipHighOff;
    engine::Vector3 engineSoundPosition{0, 0, 1.5f};
    bool autoCreateEngineOffSounds = true;
    float maxEngineSoundVolume = 0.85f;
    float minEngineSoundPitch = 0.75f;
    float maxEngineSoundPitch = 1.75f;
    float minimumCollisionForce = 5;  // m/s
    float lerp = 136;
    // The player's handling score with its parts' points, from the owned-vehicle record at set-up.
    float handling = 50;
    float leanTime = 0.13f;
    float forwardFactor = 0.1f, lateralDistance = 2.5f, tweenDuration = 0.06f;
    float rotateZ = 5, rotateAmount = 25, rotateDuration = 1, sideTiltAngle = 20;

    // Gear box.
    std::vector<Gear> gears;
    int currentGear = 0;
    int currentAiGear = 0;
    int totalGearCount = 5;
    float finalRatio = 3.23f;
    std::array<float, 5> gearAcceleratedSpeedArr{};
    std::array<float, 5> gearAcceleratedSpeedCoefficientArray{303, 262, 299, 322, 360};

    // Opponent.
    VehicleDriver* myAiCar = nullptr;  // the driver unbinds itself before it goes
    bool isAICar = false;
    float speedMultiplier = 100;
    bool isLastBeginPosCar = false;

    // Computed each step.
    bool isGrounded = false;
    float speed = 0;  // km/h along the vehicle's forward, never negative
    engine::Vector3 roadTangent, roadTangentAI;
    int layerRoad = -1, layerHitBetweenCar = -1;
    bool isDrivePipe = false;
    std::string pipeStr = "pipe";
    float rpm = 0;
    float realTimeDownForce = 0;
    std::array<float, WheelCount> travel{1, 1, 1, 1};
    engine::Vector2 currentRoadWidth;
    bool isPlayCarCollisionAnim = false;
    // One-shot hook a jump sets; cleared once it answers true.
    std::function<bool(const engine::Collision&)> OnMyKvcPlayerCollision;
    engine::Ref<MyKvcSoundEffectAudioSourceAutoFollowVolume> engineSoundHigh, engineSoundHighOff;

    // Player set-up, when the player's vehicle registers.
    void Init();
    // Shared set-up: the body, the wheel pivots, the layers.
    void InitData();
    void InitGears(const std::vector<float>& gearMaxSpeed, const std::vector<float>& gearAcceleration);
    void CreateAudio();
    // Binds an opponent to its driver and builds its gear box from its upgrade row.
    void MyAIInit(VehicleDriver* driver, const std::vector<float>& gearMaxSpeed,
                  const std::vector<float>& gearAcceleration);
    void AddEvent();
    void OnReleaseCurrentLevel();
    void OnFixedUpdate();

    engine::Rigidbody* myRigidbody();
    int GroundedNum() const;
    bool IsDrivePipe() const { return isDrivePipe; }
    // currentRoadWidth from the current node at the projector's percent, as it is now.
    void UpdateRoadWidth();
    void SetHitBoxCollider(bool isTrigger);
    // Suspension travel: 0 fully compressed, 1 fully extended or in the air.
    static float CalculateTravel(const engine::WheelCollider& wheel);
    // The centre of the world render bounds of an object and its children, trails and particles left out;
    // the world origin without a renderer.
    static engine::Vector3 GetBoundsCenter(engine::GameObject& obj);

    // Steering of the player, inside the step while in control.
    void CalAngle(float roadRatio);
    float CarMoveTranslation(float roadRatio);
    void CalLean(float m);
    // The opponent's step.
    void AIFixedUpdate();

    // Contacts.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnAICarCollision(engine::Collider* collider);

    void OnDestroy() override;

private:
    friend class BikeControlTestAccess;
    bool WheelTouches(int i) const;
    bool IsThrottle() const;
    float Throttle() const;
    void ChangeGear(int& gear, int to);
    void CheckGrounded();
    void CarBodyNoDown();
    void EngineSounds();
    void CheckIsLockZRotation();
    void CalRoadTangent();
    void ApplyGroundLocks();
    float RoadRatio() const;
    void GearBox();
    void ShiftGears(int& gear);
    void RoadTangentUnder(const engine::Transform& frame, engine::Vector3& tangent) const;
    void CheckUpHill();
    void AddForceForward();
    // Above the top speed, a push against the way the vehicle goes along its own axis.
    void BrakeOverSpeed();
    // +1 when the vehicle goes along `axis`, -1 against it. The drags and brakes that grow with `speed` push by
    // it: `speed` is the same backward, and a push one way only would speed a vehicle going the other way up,
    // more with every step (one spun round by a crash flew off the world).
    float WayAlong(engine::Vector3 axis);
    void AntiRollBars();
    void ExcuteDownForce();
    void AICheckIsLockZRotation();
    void GearAiBox();
    void CalRoadTangentAI();
    void CalAIAngle(float roadRatio);
    void AddForceForwardAI();
    void PushBackFromEdge(engine::Transform& frame, engine::Vector3 tangent, float p, engine::Transform* target,
                          float factor);
    void CollisionPlayerCar();
    void CollisionAICar();
    void SetZLock(bool on);

    // The vehicle's root component on the same object, looked up once it exists.
    const CarForSelect* carRoot();

    engine::Ref<engine::Rigidbody> rigidbody_;
    engine::Ref<CarForSelect> carRoot_;
    engine::TweenHandle knockTween_;
    bool eventAdded_ = false;
    bool pivotsMade_ = false;
};
