#pragma once

#include <any>
#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraTransposer.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/MixingCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/managers/AbsManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/jump/MonoFlyForCar2.h"

class CarForSelect;
class LevelProgressNode;
class MonoFlyForCar2;
class MonoLevelStructForCar2;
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
    // Set by the progress tracker while the player is in a jump's flight.
    bool isProgressFly = false;
    float tooSlowTime = 0;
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
    engine::Ref<engine::CameraTransposer> cameraTransposer;
    engine::Vector3 cameraOriOffset;
    float cameraOriFOV = 60;
    void SetCameraAttribute();
    void OnPerformanceChange();
    void SetBeforeGameCam();

    // The lateral target across the current road width from a drag ratio in [-1, 1].
    void OnDragRatioChange(float ratio);
    // Signed climb of the route at the nearest point, degrees; positive uphill.
    float GetPlaneAngle() const;
    bool IsFlying() const;
    // The stretch before the current one, not the route's first, is a jump.
    bool IsFlyLastNode() const;
    void OnUpdate();

    void OnLevelLoadFinish(engine::GameObject* root);
    void OnPlayerRegister(BikeControl* car);
    void OnPlayerChangeSpline(MonoFlyForCar2* fly, engine::SplineComputer* spline, LevelProgressNode* node);
    void OnLevelBegin();
    void OnReleaseCurrentLevel();
    void ResizeBox();

private:
    void CreateMarkers();
    void FollowSpline(engine::SplineComputer* spline);
    VehicleDriver* driver_ = nullptr;
    engine::SplineComputer* followedSpline() const;
};
