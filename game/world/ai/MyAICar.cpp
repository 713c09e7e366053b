/*
 * Drives one computer opponent through a race, from binding it to a vehicle until its podium slot
 * or clean-up. Init must come before CallStart, because it creates the spline points and looks up
 * the references that driving relies on. After that each physics step updates progress, turns the
 * nearest and look-ahead points into one steer angle, lets later steps adjust that angle and
 * finally applies it as torque and side force. SetTarget moves both points to the next spline as a
 * stretch ends. isAllowRun gates the whole loop: finishing, respawning and the start delay all
 * work by switching it.
 */
#include "game/world/ai/MyAICar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DateTime.h"
#include "engine/tween/TransformTweens.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/CarPaintAndUpgrade.h"
#include "game/garage/CarUpgradeConfig.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyCarAIManager.h"

using engine::Vector3;

// These are layer indices, not masks: UpdateProgress shifts 1 by finishLayer to build its mask,
// while InitData gets combined masks by name.
MyAICar::MyAICar() {
    layerHitBetweenCar = engine::LayerMask::NameToLayer("HitBetweenCar");
    layerTrap = engine::LayerMask::NameToLayer("Trap");
    layerWall = engine::LayerMask::NameToLayer("Wall");
    roadLayer = engine::LayerMask::NameToLayer("road");
    finishLayer = engine::LayerMask::NameToLayer("Finish");
}

MyAICar::~MyAICar() { CleanUp(); }

void MyAICar::InitData() {
    targetLayer = engine::LayerMask::GetMask("Wall", "Trap", "HitBetweenCar");
    // A solid collider on one of these layers between the camera and the rank label hides the
    // label in OnUpdate.
    hideCanvasLayer = engine::LayerMask::GetMask("road", "Default", "CantInterrupt", "Trap", "Finish");
    random.seed(static_cast<unsigned>(engine::DateTime::Now().Millisecond()));
    aiInput = {};
    int tier = static_cast<int>(PerformanceTool::currentFpsLevel);
    // The tier is clamped so that rayGap stays within 0 to 3: tier 3 gives a gap of 0, tier 0 a
    // gap of 3.
    if (tier < 0 || tier > 3) {
        engine::Log::ErrorF("MyAICar: device tier {0} is outside 0 to 3", tier);
        tier = tier < 0 ? 0 : 3;
    }
    rayGap = 3 - tier;
}

// Binds the opponent to a vehicle that must already have its bike control. The spline points are
// created only if absent, so a repeated call reuses them, and they must exist before
// SetCarInfoToCar links them to the projector.
void MyAICar::Init(const AIConfig& info, CarForSelect& car, int order, bool useTacticsGroup) {
    MyCarAIManager* manager = MyCarAIManager::Instance();
    InitData();
    playerCarController = BikeControlManager::I()->bikeControl;
    aiInfo = info;
    carOrder = order;
    // Each start order gets its own first count: order 0 starts at -1, order 3 at -4.
    rayFrame = -order - 1;
    UseTacticsGroup = useTacticsGroup;

    name_ = std::to_string(info.AiID) + "_AI";
    car.gameObject()->name = name_;
    carForSelect = &car;
    carController = car.bikeControl();
    if (car.Shield) car.Shield->SetActive(false);
    id = manager->RegisterAI(*this);
    if (auto* dressing = car.GetComponent<CarPaintAndUpgrade>())
        dressing->SetUpgradeAndPaint(info.Stars, info.PaintID, info.WheelID, info.NeonLampID, info.DriverOutfitID, true);
    isRegester = true;

    engine::Transform* root = GameManager::Instance()->InGameObjsRoot ? GameManager::Instance()->InGameObjsRoot->transform() : nullptr;
    if (!nearsPoint) nearsPoint = engine::GameObject::Create("nearsPoint_" + carController->gameObject()->name, root);
    if (!targetPoint) {
        engine::GameObject* target = engine::GameObject::Create("targetPoint_" + carController->gameObject()->name, root);
        targetPoint = target->AddComponent<engine::SplinePositioner>();
    }
    SetCarInfoToCar();

    MonoLevelStructForCar2* route = manager->aiLevelStruct.get();
    // An existing mark means this opponent takes over from another, so it continues on the marked
    // spline and its laps and progress are left alone. Without one it starts on the route's first
    // spline, and SetTarget has to run before SaveRespawnPos, which copies the projector's spline
    // into the new mark.
    if (!currentAICarLevelProgressMark) {
        if (route && !route->LevelProgressNodeList.empty()) SetTarget(route->LevelProgressNodeList.front().GetSpline());
        lapsNum_ = 0;
        progress_ = 0;
        SaveRespawnPos();
    } else if (currentAICarLevelProgressMark->currentSpline) {
        SetTarget(currentAICarLevelProgressMark->currentSpline.get());
    }
    resetTime = 0;
    // The flag keeps a second Init from subscribing twice, and tells CleanUp whether there is a
    // listener to remove.
    if (!listening_) {
        EventCenter::AddListener(EventCode::Game_CarRequestRespawn, {this, &MyAICar::SlowDownHold});
        listening_ = true;
    }
}

void MyAICar::SetCarInfoToCar() {
    BikeControl* control = carController.get();
    control->maxSpeed = aiInfo.MaxSpeed;
    maxSpeed = aiInfo.MaxSpeed;
    // Zero stars look up the one-star row.
    const UpgradeInfo& row = CarForSelect::FindUpgradeInfo(aiInfo.CarID, std::max(aiInfo.Stars, 1), aiInfo.Level);
    control->MyAIInit(this, row.GearSpeedArray, row.AccelerationArray);
    control->InitData();
    carForSelect->nos_time_limit = 5;
    engine::GameObject& object = *control->gameObject();
    splineProjector = object.GetComponent<engine::SplineProjector>();
    if (!splineProjector) splineProjector = object.AddComponent<engine::SplineProjector>();
    // The projection's result goes to nearsPoint, which steering and the watchdogs read as the
    // road's position and direction beside the vehicle.
    splineProjector->targetObject = nearsPoint;
    splineProjector->RebuildImmediate();
    targetPoint->followTarget = engine::Ref<engine::SplineTracer>(splineProjector.get());
    targetPoint->direction = engine::SplineDirection::Forward;
    targetPoint->followTargetDistance = TargetDistance;
    targetOffset = {0, 0};
    targetPoint->motionOffset = targetOffset;
}

// Keeps the projector and the look-ahead point on the same spline. A null spline detaches both,
// after which steering stays at zero. A spline outside the route gets no height offset.
void MyAICar::SetTarget(engine::SplineComputer* spline) {
    if (!splineProjector || !targetPoint) return;
    splineProjector->spline = spline;
    targetPoint->spline = spline;
    float offsetY = 0;
    if (MonoLevelStructForCar2* route = MyCarAIManager::Instance()->aiLevelStruct.get()) {
        const int k = route->IndexOf(spline);
        if (k >= 0) offsetY = route->LevelProgressNodeList[static_cast<std::size_t>(k)].offsetY;
    }
    splineProjector->motionOffset = {0, offsetY};
    if (!spline) return;
    // The offset is set before this so that the rebuild includes it, and the projector goes first
    // because the look-ahead point follows its result.
    splineProjector->RebuildImmediate();
    targetPoint->RebuildImmediate();
}

engine::Rigidbody* MyAICar::Body() const { return carController ? carController->myRigidbody() : nullptr; }

// The delayed actions hold only a weak reference, so they do nothing once the opponent is gone,
// and the vehicle test covers one already cleaned up. This needs the opponent to be owned by a
// shared pointer.
void MyAICar::CallStart() {
    std::weak_ptr<MyAICar> self = weak_from_this();
    if (aiInfo.DelayBegin <= 0) {
        isAllowRun = true;
        MonoAssist::Instance()->AddOneTimeAction(3, [self] {
            if (auto ai = self.lock(); ai && ai->carController) ai->carController->SetHitBoxCollider(true);
        });
        return;
    }
    // Until the delay ends the body is kinematic, so gravity and collisions cannot shift the
    // vehicle from its start slot.
    if (engine::Rigidbody* body = Body()) body->SetIsKinematic(true);
    MonoAssist::Instance()->AddOneTimeAction(aiInfo.DelayBegin, [self] {
        auto ai = self.lock();
        if (!ai || !ai->carController) return;
        ai->isAllowRun = true;
        if (engine::Rigidbody* body = ai->Body()) body->SetIsKinematic(false);
        ai->carController->SetHitBoxCollider(true);
    });
}

// The order matters: progress decides whether the stretch has ended before the steer is worked
// out, and the corrections to steerAngle come before Push, which spends it.
void MyAICar::OnFixedUpdate() {
    if (!isAllowRun || !MyCarAIManager::Instance()->isLevelBegin || !isRegester || !carController || isFinish_ ||
        !carForSelect || !carForSelect->gameObject()->activeInHierarchy())
        return;
    const float dt = engine::Time::fixedDeltaTime();
    ChangeAICarStrategy();
    CheckInValidRoadArea(dt);
    UpdateProgress();
    // A respawn in the road check or an arrival at the finish in UpdateProgress clears the flag
    // within this same step, so it is tested again.
    if (!isAllowRun) return;
    CalculateSteer();
    // CalculateSteer leaves its result in angleLerp and steerAngle at zero; the later steps work
    // on this copy.
    steerAngle = angleLerp;
    if (collisionStrategy != CollisionStrategyType::Normal) RayCheck();
    ImpactPlayerCar();
    RollCorrection();
    RearSwerve();
    Push();
    CheckStuck(dt);
}

void MyAICar::CalculateSteer() {
    steerAngle = angleLerp = angleToForward = 0;
    // At the end of a stretch the angles stay zero, so the vehicle gets no route steer in the step
    // that switches splines.
    if (isUnitEnd || !splineProjector || !splineProjector->spline || !nearsPoint || !targetPoint) return;
    engine::Transform* self = carController->transform();
    const Vector3 up = self->up();
    // Directions are flattened onto the vehicle's own plane, so pitch and roll do not count as
    // steering error.
    const Vector3 f = Vector3::ProjectOnPlane(self->forward(), up);
    const Vector3 n = Vector3::ProjectOnPlane(nearsPoint->transform()->forward(), up);
    const Vector3 t = Vector3::ProjectOnPlane((targetPoint->transform()->position() - self->position()).normalized(), up);
    angleToForward = TotalExtend::AngleSignedTo(f, n, up);
    const float a = TotalExtend::AngleSignedTo(f, t, up);
    // Nearly on line, the road's direction alone is followed, which avoids weaving after the
    // look-ahead point: 6 degrees to the point and 4 to the road give 4. Otherwise the point has
    // 80 percent of the say: 20 and 5 give 5 + 15 * 0.8 = 17.
    angleLerp = std::fabs(a) < 10 && std::fabs(angleToForward) > 1 ? angleToForward
                                                                    : angleToForward + (a - angleToForward) * 0.8f;
}

void MyAICar::RollCorrection() {
    // The steer first: only a slight left steer is ever turned round.
    if (!nearsPoint || !(steerAngle < 0 && std::fabs(steerAngle) < 10)) return;
    // The angle is 90 when the vehicle is level across the road and grows as its right side drops.
    // At 115 it leans 25 degrees, so a steer of -6 becomes 6.
    const float r = Vector3::Angle(carController->transform()->right(), nearsPoint->transform()->up());
    if (r - 90 > 20) steerAngle = -steerAngle;
}

void MyAICar::Push() {
    // From a standstill the push tips the vehicle off its wheels before they grip: it waits for the drive.
    if (!carController->isGrounded || carController->speed < PushSpeed) return;
    engine::Rigidbody* body = Body();
    if (!body) return;
    const engine::Transform* self = carController->transform();
    // A steer of 10 gives a torque of 2000 and a sideways force of 18000; a negative steer
    // reverses both. Force mode acts over one physics step, so this has to be repeated each step.
    body->AddTorque(self->up() * (steerAngle * 200), engine::ForceMode::Force);
    body->AddForce(self->right() * (steerAngle * 600 * 3), engine::ForceMode::Force);
}

// Measures progress on the current spline, sets the lane on the first stretch and changes spline
// near its end. Without a spline the percent counts as 0, so the end is never reached and nothing
// is switched.
void MyAICar::UpdateProgress() {
    MonoLevelStructForCar2* route = MyCarAIManager::Instance()->aiLevelStruct.get();
    if (!route || route->LevelProgressNodeList.empty() || !splineProjector) return;
    const auto& nodes = route->LevelProgressNodeList;
    engine::SplineComputer* spline = splineProjector->spline.get();
    const int k = route->IndexOf(spline);
    const double p = spline ? splineProjector->percent() : 0.0;
    if (spline) progress_ = route->Progress(k, p);
    if (k <= 0 && spline) {
        if (p <= 0.3) {
            // The initial -999 marks a lane not yet chosen, so the start position is measured once
            // only.
            if (firstOffset < -900) {
                if (engine::SplineComputer* first = nodes.front().GetSpline()) {
                    const engine::SplineSample start = first->Evaluate(0);
                    const float side = Vector3::Dot(start.right(), carController->transform()->position() - start.position);
                    // Half the starting distance from the centre line is kept, on the same side: 4
                    // metres to the left give an offset of -2.
                    targetOffset.x = std::fabs(side) * 0.5f * (side >= 0 ? 1.0f : -1.0f);
                }
                targetPoint->motionOffset = targetOffset;
                firstOffset = targetOffset.x;
            }
            if (carForSelect->canvasHead) labelAsked_ = progress_ > 0.0005f;
        } else {
            // Past 30 percent of the first stretch the look-ahead point returns to the centre
            // line.
            targetOffset.x = 0;
            targetPoint->motionOffset = targetOffset;
        }
    }
    const double left = spline ? spline->CalculateLength(p, 1.0) : 0.0;
    // Both limits must be met. On a 100 metre spline the last 16 metres begin at 84 percent, but
    // the end waits for 95; on a 400 metre one 95 percent still leaves 20 metres, so the distance
    // decides.
    if (!(p >= UnitEndPercent && left < UnitEndLength)) {
        isUnitEnd = false;
        return;
    }
    isUnitEnd = true;
    if (k == static_cast<int>(nodes.size()) - 1) {
        const std::vector<engine::Collider*> lines =
            engine::Physics::OverlapSphere(carController->transform()->position(), FinishSearchRadius, 1 << finishLayer);
        if (!lines.empty()) {
            // With a finish line near, the throttle is cut and the target stays on this last
            // spline; the finish itself normally comes from the line's trigger.
            isAllowRun = false;
            // Put back past the line, or carried over it, the vehicle would roll on away from it and never be
            // home: it has got there all the same.
            const bool past = std::all_of(lines.begin(), lines.end(), [&](const engine::Collider* line) {
                return spline->Project(line->bounds().center).percent < p;
            });
            if (past) {
                carForSelect->isHitFinish = true;
                SetFinish();
            }
            return;
        }
    }
    tempSpline = nullptr;
    // An index of -1, for a spline outside the route, makes the search begin at the first node.
    // Jump nodes are passed over.
    for (std::size_t i = static_cast<std::size_t>(k + 1); i < nodes.size(); ++i) {
        if (nodes[i].IsJump()) continue;
        tempSpline = nodes[i].spline;
        break;
    }
    // A boss level loops back to the first spline for another lap. On other levels the null spline
    // takes the opponent off the route.
    if (!tempSpline && BossManager::Instance()->isOpenBossLevel) tempSpline = nodes.front().GetSpline();
    SetTarget(tempSpline.get());
}

void MyAICar::AddLaps() {
    progress_ = 0;
    // Two laps end the race.
    const int before = lapsNum_++;
    // The first call makes the count 1 and the race goes on; the second makes it 2 and finishes.
    if (before >= 1) SetFinish();
}

void MyAICar::SetIsFinish(bool finish) {
    // Only the change to finished asks for a rank, so a repeated call cannot take a second place.
    if (finish && !isFinish_) MyCarAIManager::Instance()->SetFinishRank(this);
    isFinish_ = finish;
}

void MyAICar::SetFinish() {
    isAllowRun = false;
    // The rank has to be fixed before the slot lookup below, where rank 1 uses entry 0. A rank
    // without a slot leaves the vehicle finished but standing where it stopped.
    SetIsFinish(true);
    // A kinematic body lets the tweens move the vehicle without physics pulling against them.
    if (engine::Rigidbody* body = Body()) body->SetIsKinematic(true);
    MonoLevelConst* level = MyCarAIManager::Instance()->levelConst.get();
    if (!level || rank_ < 1 || rank_ > static_cast<int>(level->endPosList.size()) ||
        !level->endPosList[static_cast<std::size_t>(rank_ - 1)]) {
        engine::Log::ErrorF("MyAICar: {0} finished {1}th, and the level has no finish slot for that rank", name_, rank_);
        return;
    }
    const engine::Transform* slot = level->endPosList[static_cast<std::size_t>(rank_ - 1)].get();
    engine::Transform& self = *carForSelect->transform();
    // The link ends the tween with the vehicle's object, which CleanUp may destroy during the
    // move.
    engine::DOMove(self, slot->position(), 1.5f).SetEase(engine::Ease::OutCubic).SetLink(*self.gameObject());
    engine::DORotate(self, slot->eulerAngles(), 1.5f).SetEase(engine::Ease::OutCubic).SetLink(*self.gameObject());
}

CarForSelect* MyAICar::Car() const { return carForSelect.get(); }

int MyAICar::GetInstanceID() const { return carForSelect ? carForSelect->gameObject()->GetInstanceID() : 0; }

const LevelProgressNode* MyAICar::GetNode() const {
    const int index = GetNodeIndex();
    // An index of 0 or more already proves that the route exists. The pointer leads into the
    // route's own list, so it must not be kept longer than that list.
    return index < 0 ? nullptr : &MyCarAIManager::Instance()->aiLevelStruct->LevelProgressNodeList[static_cast<std::size_t>(index)];
}

int MyAICar::GetNodeIndex() const {
    MonoLevelStructForCar2* route = MyCarAIManager::Instance()->aiLevelStruct.get();
    if (!route || !splineProjector || !splineProjector->spline) return -1;
    return route->IndexOf(splineProjector->spline.get());
}

engine::Vector2 MyAICar::RoadWidth() const {
    const LevelProgressNode* node = GetNode();
    // A node is found only when there is a projector, so its percent can be read here; off the
    // route the driver's default width applies.
    return node ? node->RoadWidthAt(splineProjector->percent()) : VehicleDriver::RoadWidth();
}

float MyAICar::SpeedMultiplier() const { return carController ? carController->speedMultiplier : 100.0f; }

// Also run by the destructor, so it must tolerate a second call: the cleared references and flag
// make that one do nothing. The listener goes first because it holds a plain pointer to this
// opponent.
void MyAICar::CleanUp() {
    if (listening_) {
        EventCenter::RemoveListener(EventCode::Game_CarRequestRespawn, {this, &MyAICar::SlowDownHold});
        listening_ = false;
    }
    // The back link is cleared only if it still points here, so another driver bound to the
    // vehicle keeps its own.
    if (carController && carController->myAiCar == this) carController->myAiCar = nullptr;
    if (nearsPoint) engine::Object::Destroy(nearsPoint.get());
    if (targetPoint) engine::Object::Destroy(targetPoint->gameObject());
    // The vehicle itself is destroyed with its driver, and the projector and bike control go with
    // it, hence their references are dropped too.
    if (carForSelect) engine::Object::Destroy(carForSelect->gameObject());
    nearsPoint = nullptr;
    targetPoint = nullptr;
    splineProjector = nullptr;
    carForSelect = nullptr;
    carController = nullptr;
    playerCarController = nullptr;
    isRegester = false;
    isAllowRun = false;
}
