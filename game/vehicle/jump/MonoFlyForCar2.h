#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineSample.h"
#include "engine/spline/TubeGenerator.h"
#include "game/frame/l10n/iCleanUp.h"
#include "game/vehicle/jump/RigidbodyExtension.h"

class BikeControl;

// A jump of the route: a trigger box that launches a vehicle along its forward at a capped speed. For the
// player it forecasts the flight, lays the path out as the player's spline when it comes down on road or on
// the finish (else the jump is missed and a respawn follows), steers the vehicle in the air toward the finger
// inside a narrowing corridor and hands it to the next stretch's spline when it lands.
class MonoFlyForCar2 : public engine::Component, public iCleanUp {
public:
    enum class ExtraForceTypeEnum { None = 0, World = 1, Local = 2 };

    static inline const std::string CANT_INTERRUPT = "CantInterrupt";
    float carDrag = 0.1f;
    ExtraForceTypeEnum extraForceType = ExtraForceTypeEnum::None;
    engine::Vector3 extraForce;
    float carSpeed = 280;  // km/h
    float centerForce = 0;
    engine::LayerMask validateLayerMask;
    engine::Ref<engine::GameObject> forcastHitStagenode;  // what the last forecast hit
    bool isPlayerFlying = false;
    bool isAIFlying = false;
    engine::Ref<engine::SplineComputer> playerFlySpline;
    int layerRoad = -1;
    engine::Vector3 oriV3;
    bool isHang = false;
    bool isAIHang = false;
    engine::Ref<engine::TubeGenerator> tubeGenerator;
    engine::Vector3 extraAddForce;
    float flyTime = 0;
    engine::SplineSample carCurrentSample;
    engine::SplineSample aiCarCurrentSample;

    static constexpr int ForecastSteps = 300;
    static constexpr int ForecastStepsPerPass = 2;
    // Points of a forecast before its end that the landing test looks under.
    static constexpr int LandingPointFromEnd = 6;
    static constexpr float SteeringGain = 4000;

    engine::BoxCollider* boxCollider();
    BikeControl* car();

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;
    void CleanUp() override;

    // The player's landing check, each frame while registered.
    void CheckWheelHit();
    // The hook on the player's collisions during a flight; true ends it.
    bool IsInterrupt(const engine::Collision& collision, BikeControl& car);
    void OnFlyFinish(BikeControl& car);
    void CallFlyFinish();
    void KillAnimAndOpenGravity(BikeControl& car);
    void Interrupt(BikeControl& car);

    // The flight path: seven points of the forecast, at their share of it.
    void SetPointToSplineForFlyCam(const std::vector<RigidbodyExtension::MovementInfo>& movePosList,
                                   engine::SplineComputer& setSpline) const;
    // The launch speed, m/s: the body's whole speed, capped at carSpeed.
    float LaunchSpeed(const BikeControl& vehicle);

private:
    void PlayerLaunch(BikeControl& vehicle, engine::GameObject& entered);
    void Missed(engine::GameObject& entered, std::vector<RigidbodyExtension::MovementInfo> forecast);
    void AILaunch(BikeControl& vehicle);
    void GetCarCurrentSample(BikeControl& vehicle);
    void PlayerCarFixedUpdate(BikeControl& vehicle);
    void GetAICarCurrentSample(BikeControl& vehicle);
    engine::Task<> HangDelay();
    engine::Task<> AILandingWatch(engine::Ref<BikeControl> vehicle);

    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Ref<BikeControl> _car;
    bool checkRegistered_ = false;
};
