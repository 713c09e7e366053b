#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/spline/SplinePositioner.h"
#include "engine/spline/SplineProjector.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/race/route/ILevelProgress.h"
#include "game/vehicle/VehicleDriver.h"
#include "game/world/ai/AICarLevelProgressMark.h"
#include "game/world/ai/CollisionStrategyType.h"
#include "game/world/ai/HitTargetType.h"
#include "game/world/ai/SO_AIConfig.h"

class BikeControl;
class CarForSelect;
class LevelProgressNode;

// The vehicle-physics package's plain input record; an opponent's steer stays 0, the lean visual reads it.
struct AIInput {
    float throttle = 0, brake = 0, steer = 0;
};

// One computer-driven opponent bound to a race vehicle: steers along the route with paced avoidance rays,
// measures its progress and laps, keeps its speed close to the player's rank and is put back on the road by
// its watchdogs. The opponents' manager owns it and ticks it.
class MyAICar : public VehicleDriver, public ILevelProgress, public std::enable_shared_from_this<MyAICar> {
public:
    static constexpr float TargetDistance = 15;     // metres the look-ahead point runs ahead
    static constexpr float UnitEndPercent = 0.95f;  // with less than UnitEndLength metres left
    static constexpr float UnitEndLength = 16;
    static constexpr float FinishSearchRadius = 30;
    static constexpr float PushSpeed = 20;  // km/h from which the steering push acts
    static constexpr float RespawnEdgeMargin = 2;  // metres a respawned vehicle keeps from the road's edges
    // A rear swerve stops where the vehicle's sideways speed would take it within SwerveEdgeMargin metres of
    // the road's edge in SwerveLookAhead seconds: the kerb stands on the edge's last metre.
    static constexpr float SwerveEdgeMargin = 1;
    static constexpr float SwerveLookAhead = 0.5f;
    static constexpr float RespawnLift = 0;  // metres above the road it is put back at: none, its wheels reach it

    MyAICar();
    ~MyAICar() override;

    void Init(const AIConfig& info, CarForSelect& car, int order, bool useTacticsGroup);
    void OnFixedUpdate();
    void OnUpdate();
    void CallStart();
    void SetTarget(engine::SplineComputer* spline);
    void CleanUp();

    // Race state.
    void AddLaps();
    // Stops the opponent, fixes its finish rank and moves it to its podium slot (the finish trigger's answer).
    void SetFinish() override;
    float Progress() const override { return progress_; }
    int LapsNum() const override { return lapsNum_; }
    int Rank() const override { return rank_; }
    void SetRank(int rank) override { rank_ = rank; }
    bool IsFinish() const override { return isFinish_; }
    void SetIsFinish(bool finish) override;
    int GetInstanceID() const override;

    // The first route node on the opponent's current spline and its index (-1 when none).
    const LevelProgressNode* GetNode() const;
    int GetNodeIndex() const;

    // Respawn and catch-up.
    void Respawn();
    // Keeps the spline the opponent is on for an opponent that replaces it (at a checkpoint and at binding).
    void SaveRespawnPos();
    void SlowDownHold(const std::any& sender, const KTEventArgs& args);

    // What the vehicle reads of its driver.
    float ThrottleInput() const override { return isAllowRun ? 1.0f : 0.0f; }
    float DragPointRatio() const override { return 0; }
    engine::Transform* RoutePoint() const override { return nearsPoint ? nearsPoint->transform() : nullptr; }
    engine::Transform* TargetPoint() const override { return targetPoint ? targetPoint->transform() : nullptr; }
    float LateralOffset() const override { return targetOffset.x; }
    engine::Vector2 RoadWidth() const override;
    bool IsAllowRun() const override { return isAllowRun; }
    float SpeedMultiplier() const override;

    CarForSelect* Car() const;
    engine::Rigidbody* Body() const;
    int ID() const { return id; }
    const std::string& name() const { return name_; }

    // The steps of the physics step, in their order; public for the manager's tests and the benchmark.
    void ChangeAICarStrategy();
    void CheckInValidRoadArea(float dt);
    void UpdateProgress();
    void CalculateSteer();
    void RayCheck();
    bool IsRayTurn();
    void ImpactPlayerCar();
    void RollCorrection();
    void RearSwerve();
    void Push();
    void CheckStuck(float dt);
    void SpeedChangeByRankNew(float dt);
    void CheckWrongDirection(float dt);
    void SetRiderVisible(bool visible);

    // What a ray from the vehicle at `angle` degrees off its forward (backward with !isForward) meets.
    HitTargetType SetDirectionRay(float angle, float maxDistance, bool isForward);
    struct AvoidanceRay {
        float angle, maxDistance;
        bool isForward;
    };
    // What each of such rays meets, cast together.
    void CastAvoidanceRays(std::span<const AvoidanceRay> rays, HitTargetType* seen);
    // The ray sum's share of the steering for one result.
    static float RayWeight(HitTargetType hit, float wallWeight);

    int layerHitBetweenCar = -1, layerTrap = -1, layerWall = -1, roadLayer = -1, finishLayer = -1;
    std::unique_ptr<AICarLevelProgressMark> currentAICarLevelProgressMark;
    AIConfig aiInfo;
    float steerAngle = 0;
    AIInput aiInput;
    bool isAllowRun = false;
    bool isRegester = false;
    bool isReverse = false;
    bool isUnitEnd = false;
    bool UseTacticsGroup = false;
    engine::Ref<CarForSelect> carForSelect;
    float angleLerp = 0, angleToForward = 0;
    float maxSpeed = 0;
    float notOnRoadTime = 0, backwardTime = 0, resetTime = 0;
    engine::Ref<engine::GameObject> roleRoot;
    bool roleRootLooked = false;
    HitTargetType isLeftInside = HitTargetType::None, isLeftPlayer = HitTargetType::None,
                  isMid = HitTargetType::None, isRightInside = HitTargetType::None,
                  isRightPlayer = HitTargetType::None, isBackMid = HitTargetType::None;
    CollisionStrategyType collisionStrategy = CollisionStrategyType::AvoidRear;
    int carOrder = 0;
    int id = -1;
    int rayFrame = -1, rayGap = 0;
    int hideCanvasLayer = 0, targetLayer = 0;
    std::mt19937 random;
    engine::Ref<BikeControl> carController;
    engine::Ref<BikeControl> playerCarController;
    engine::Ref<engine::SplinePositioner> targetPoint;
    engine::Ref<engine::SplineProjector> splineProjector;
    engine::Ref<engine::GameObject> nearsPoint;
    int respawnCount = 0;
    float wrongDirectionTime = 0;
    engine::Vector2 targetOffset;
    float firstOffset = -999;
    engine::Ref<engine::SplineComputer> tempSpline;
    float beginTime = 0;
    // The rank label's smoothing velocity.
    engine::Vector3 labelVelocity;

private:
    HitTargetType Classify(const engine::Physics::FanRay& ray, const engine::Transform* player) const;
    void InitData();
    void SetCarInfoToCar();
    void OnRespawnPlaced();
    // Puts the vehicle back across from `position` on the road of the route spline `spline`, upright along it.
    void PlaceOnRoad(engine::Vector3 position, engine::Quaternion rotation, engine::SplineComputer* spline);
    // On the first stretch the physics step says whether the rank label shows; the frame step after it has the
    // last word wherever it decides the label from the view, so the word is kept for it rather than switching
    // the label's canvas on and off (and the canvases' layout with it) at every step.
    std::optional<bool> labelAsked_;
    float progress_ = 0;
    int lapsNum_ = 0;
    int rank_ = 0;
    bool isFinish_ = false;
    bool listening_ = false;
    std::string name_;
    std::vector<engine::Physics::FanRay> fan_;  // the avoidance rays' storage, kept between steps
    // Per ray of the fan, the angle it last had and that angle's cotangent: the angles hardly ever change.
    struct Spread {
        float angle = std::numeric_limits<float>::quiet_NaN();
        float cotangent = 0;
    };
    std::vector<Spread> spreads_;
};
