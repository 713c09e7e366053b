#pragma once

#include <any>
#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTransposer.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Task.h"
#include "engine/camera/MixingCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"
#include "engine/tween/Tween.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/managers/AbsManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"

class CarForSelect;
class LevelProgressNode;
class MonoFlyForCar2;
class MonoLevelStructForCar2;
class MonoMotorGestureController;
class MonoPlayerCarLevelProgress;
class AbsTrapBase;
class TriggerLogic;
class VehicleDriver;

// The player's route services: the nearest point of the current spline (a projector on the vehicle), the
// target point 16 m ahead carrying the lateral target, the road box, the current route stretch and the
// camera's follow target; answers the level's load, begin, spline change and release events.
class BikeControlManager : public AbsManagerSingleton<BikeControlManager> {
public:
    static BikeControlManager* I() { return Instance(); }
    void Init() override;

    // What drives the player's vehicle: the touch input unless another driver (the autoplay finger) is set.
    VehicleDriver* driver() const;
    void SetDriver(VehicleDriver* value) { driver_ = value; }
    bool IsThrottleInput() const;
    float ThrottleValue() const;

    // The player's vehicle controller; empty while no player vehicle exists.
    engine::Ref<BikeControl> bikeControl;
    engine::Ref<MonoLevelStructForCar2> levelStruct;
    const LevelProgressNode* currentNode = nullptr;  // into levelStruct's route
    engine::Ref<engine::GameObject> nearestPoint, targetPoint, camFollowTarget, nearestBoxCollider;
    engine::Ref<engine::SplineProjector> carProjector;
    engine::Ref<engine::SplinePositioner> followTarget;
    engine::Ref<engine::BoxCollider> boxCollider;
    // The road box's exit watch.
    engine::Ref<TriggerLogic> triggerLogic;
    std::vector<engine::Ref<MonoFlyForCar2>> flyList;
    // The pieces a shield hit bursts a trap into; loaded once, for every level.
    engine::Ref<engine::GameObject> trapFragmentation;
    engine::Vector2 carFollowOffset;
    float boxColliderSizeX = 0;
    bool isControl = false;
    bool isBeginLevel = false;
    bool isCamAndGestureControl = false;
    bool isCamFollowCar = true;
    bool isHangFixedUpdate = false;
    bool isChangeSpline = false;
    bool isCallBeginByDragToMove = false;
    // A respawn is under way: a hit asked for it and the respawn has not finished.
    bool isResetPos = false;
    // The race screen's developer buttons: the road box spares the next exit.
    bool isTestCheat = false;
    // The watchdog's timers, seconds.
    float tooSlowTime = 0, tooFastTime = 0, wrongDirectionTime = 0, tooFlyTime = 0;
    // The camera rig's bend shift: metres at most, and the speed (km/h) below which it resets.
    float maxCameraShift = 3;
    float minCameraChangeSpeed = 50;
    static constexpr float FollowDistance = 16;

    // The race is seen through the mixing camera, whose child "cm_player" is the race camera; the pre-start
    // camera is on top while a level waits for its start. Both follow and look at camFollowTarget.
    engine::Ref<engine::MixingCamera> mixingCamera;
    engine::Ref<engine::VirtualCamera> beforeGameStartCamera, virtualCamera;
    engine::Ref<engine::CameraNoise> cameraNoise;
    engine::Ref<engine::ImpulseListener> impulseListener;
    engine::Ref<engine::ImpulseSource> _impulseSource;
    engine::Ref<engine::CameraTransposer> cameraTransposer;
    engine::TweenHandle tweenCamNosEffect;
    engine::Vector3 cameraNosEffectOffset{0, 2.29f, -13};
    engine::Vector3 cameraOriOffset;
    float cameraOriFOV = 60;
    float cameraShiftSpeed = 3.5f;  // per second
    float maxCameraFOV = 75;
    // Each temporary copy of the race camera with the tween that fades it out; the tween's end destroys it.
    std::vector<std::pair<engine::Ref<engine::VirtualCamera>, engine::TweenHandle>> tempCamReduceDic;
    engine::TweenHandle tween_main_weight;
    void SetCameraAttribute();
    void OnPerformanceChange();
    void SetBeforeGameCam();
    void SetCamShake(bool isShake);
    void CalculateCameraOffset();
    // The bend shift, every player physics step: the follow offset slides sideways and the view widens.
    void ApplyCameraOffsetX(float offset);
    void ResetCameraOffset();
    void ApplyCameraFOV();
    void ResetCameraFOV();
    // Completes every fade-out, so every temporary copy goes.
    void KillCamAnim();
    // NOS pulls the camera back and up for a third of `seconds` (1 s at most), then lets it return.
    void OnNosCameraAnim(float seconds);
    // The lean visuals on the player's vehicle, looked up again once the vehicle they were on is gone.
    MonoMotorGestureController* motorGesture();

    // The lateral target across the current road width from a drag ratio in [-1, 1].
    void OnDragRatioChange(float ratio);
    // Signed climb of the route at the nearest point, degrees; positive uphill.
    float GetPlaneAngle() const;
    // The player's progress is in a jump's flight.
    bool IsFlying();
    void SetGestureAndCameraControl(bool on) { isCamAndGestureControl = on; }
    // The stretch before the current one, not the route's first, is a jump.
    bool IsFlyLastNode() const;
    void OnUpdate();
    // The stuck-vehicle watches of the per-frame update: true when one asked for a respawn this frame.
    bool Watchdog(float dt);
    // A trap hit without the shield: the respawn is asked for 200 ms later.
    engine::Task<> OnPlayerHit();
    // The shield met a trap: a camera shake, and one shield spent unless NOS runs.
    void OnShieldHitTrapCameraShake(AbsTrapBase* trap);
    // The route stretch whose own spline is `spline` becomes the current one, and both trackers follow it.
    void SetSplineAndAutoChangeCurrentNode(engine::SplineComputer* spline);

    void OnLevelLoadFinish(engine::GameObject* root);
    void OnPlayerRegister(BikeControl* car);
    void OnPlayerChangeSpline(MonoFlyForCar2* fly, engine::SplineComputer* spline, LevelProgressNode* node);
    void OnLevelBegin();
    void OnReleaseCurrentLevel();
    void ResizeBox();

private:
    void RequestRespawn(bool is2Sec);
    // Spline changes hide behind a short cross-fade from a frozen copy of the old view.
    void BlendOnNodeChange(const LevelProgressNode& node);
    void BlendOnLanding();
    void BlendOnJump();
    engine::VirtualCamera* NewTempCamera(const char* name);
    void SetOtherCamZero(engine::VirtualCamera& cam, float weight);
    void FadeOutTempCamera(engine::VirtualCamera& cam, float from, float duration);
    engine::Tween TweenMainWeight(float from, float to, float duration);
    void LandingDip();
    void SetWeight(engine::VirtualCamera& cam, float weight);
    float Weight(engine::VirtualCamera& cam) const;
    engine::Ref<MonoMotorGestureController> motorGesture_;
    // The player's progress tracker, looked up again once the vehicle it was on is gone.
    MonoPlayerCarLevelProgress* playerTracker();
    engine::Ref<MonoPlayerCarLevelProgress> playerTracker_;
    engine::TweenHandle landingDip_;
    void CreateMarkers();
    void FollowSpline(engine::SplineComputer* spline);
    VehicleDriver* driver_ = nullptr;
    engine::SplineComputer* followedSpline() const;
};
