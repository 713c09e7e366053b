// The opponent's watchdogs and its respawn on a recorded pose, with the lap recorded there.
#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/respawn/BikeResetControlManager.h"
#include "game/world/ai/MyAICar.h"
#include "game/world/ai/MyCarAIManager.h"
#include "game/world/bezier/MonoBezierUnit.h"

using engine::Vector3;

void MyAICar::CheckInValidRoadArea(float dt) {
    if (carController->GroundedNum() > 0) {
        notOnRoadTime = 0;
        return;
    }
    // Off the route, on a spline not of it or on none (past the end of a normal level's route with no finish
    // line near, where an opponent thrown off the road ends up), there is no road to look for: the timer runs.
    float r = 0;
    if (const LevelProgressNode* node = GetNode()) {
        float a = node->roadWidth.x, b = node->roadWidth.y;
        if (!node->IsJump()) {
            const float p = static_cast<float>(splineProjector->percent());
            if (node->isRoadWidthCurveLeft) a *= node->curveLeft.Evaluate(p);
            if (node->isRoadWidthCurveRight) b *= node->curveRight.Evaluate(p);
        }
        r = std::sqrt(a * a + b * b + node->offsetY * node->offsetY);
    }
    if (r > 0 && engine::Physics::CheckSphere(carController->transform()->position(), r, 1 << roadLayer)) return;
    notOnRoadTime += dt;
    if (notOnRoadTime > 5) {
        notOnRoadTime = 0;
        Respawn();
    }
}

void MyAICar::CheckStuck(float dt) {
    engine::Rigidbody* body = Body();
    if (!isAllowRun || !body) return;
    // On some of its wheels only, tipped onto one side against a kerb or a wall, it has neither drive nor
    // steering push: as stuck as at a standstill, however fast it grinds along.
    const int wheels = carController->GroundedNum();
    const bool tipped = wheels > 0 && wheels < BikeControl::WheelCount;
    if ((carController->speed < 5 || tipped) && !body->isKinematic() && !isReverse) {
        resetTime += dt;
        if (resetTime > 3 && carController->currentGear == 0) {
            resetTime = 0;
            isReverse = true;
            Respawn();
        }
        return;
    }
    resetTime = 0;
    if (isReverse) Respawn();
}

void MyAICar::CheckWrongDirection(float dt) {
    if (!nearsPoint) return;
    const engine::Transform* road = nearsPoint->transform();
    MonoPlayerCarLevelProgress* player = MyCarAIManager::Instance()->playerProgress.get();
    // The speed first: a vehicle under way is not stalled, whichever way it faces.
    if (carController->speed < 20 && !(player && player->IsFinish()) &&
        Vector3::Angle(Vector3::ProjectOnPlane(carController->transform()->forward(), road->up()), road->forward()) > 45) {
        wrongDirectionTime += dt;
        if (wrongDirectionTime >= 2) {
            wrongDirectionTime = 0;
            Respawn();
        }
    } else {
        wrongDirectionTime = 0;
    }
}

void MyAICar::Respawn() {
    if (!carForSelect || !carController) return;
    BikeResetControlManager* records = BikeResetControlManager::I();
    // Put back at rest on a jump's run-up, it falls short of the landing every time.
    const RespawnInfoAI* newest = records->GetAIRespawnInfoClearOfJumps(id);
    MonoLevelConst* level = MyCarAIManager::Instance()->levelConst.get();
    // Only a vehicle on all its wheels has its pose recorded: one that leans on a wall from the start has none,
    // and is put back on its own start slot instead of staying there for the race.
    const engine::Transform* ownSlot =
        level && carOrder >= 0 && carOrder < static_cast<int>(level->beginPosList.size()) ? level->beginPosList[static_cast<std::size_t>(carOrder)].get() : nullptr;
    if (!newest && !ownSlot) return;
    carForSelect->SetHitSpark(false, {});
    carForSelect->SetFireEffect(false);
    MonoBezierUnit::EndFlightsOf(*carController);

    // The lap and the progress are those of the place it is put back on, as recorded there: one put back
    // where the player was before the lap line has not done the player's lap yet, and crossing the line it
    // would count one it never drove.
    engine::Transform* self = carForSelect->transform();
    const RespawnInfo_New* playerPose = records->GetPlayerRespawnInfoClearOfJumps(3);
    int laps = lapsNum_;
    if (respawnCount >= 3 && playerPose) {
        PlaceOnRoad(playerPose->carPos, playerPose->carRot, playerPose->pathSpline.get());
        laps = playerPose->laps;
    } else if (respawnCount < 3 && newest) {
        PlaceOnRoad(newest->aiCarPos, newest->aiCarRot, newest->pathSpline.get());
        laps = newest->laps;
    } else if (respawnCount < 3) {
        MonoLevelStructForCar2* route = MyCarAIManager::Instance()->aiLevelStruct.get();
        engine::SplineComputer* first = route && !route->LevelProgressNodeList.empty() ? route->LevelProgressNodeList.front().GetSpline() : nullptr;
        PlaceOnRoad(ownSlot->position(), ownSlot->rotation(), first);
        laps = 0;
    } else if (level && !level->beginPosList.empty()) {
        const engine::Transform* start = level->beginPosList.front().get();
        self->SetPositionAndRotation(start->position(), start->rotation());
        if (engine::SplineProjector* projector = BikeControlManager::I()->carProjector.get()) splineProjector->spline = projector->spline;
        laps = 0;
    }
    ++respawnCount;
    if (engine::Rigidbody* body = Body()) body->SetIsKinematic(true);
    carForSelect->isCarColliderEnable = true;
    resetTime = 0;
    lapsNum_ = laps;
    isReverse = false;
    isAllowRun = false;
    if (splineProjector->spline) {
        SetTarget(splineProjector->spline.get());
        if (MonoLevelStructForCar2* route = MyCarAIManager::Instance()->aiLevelStruct.get())
            progress_ = route->Progress(GetNodeIndex(), splineProjector->percent());
    }
    std::weak_ptr<MyAICar> weak = weak_from_this();
    MonoAssist::Instance()->AddOneTimeKeepExecuteForFixedUpdate(0, nullptr, [weak] {
        if (auto ai = weak.lock()) ai->OnRespawnPlaced();
    });
}

void MyAICar::PlaceOnRoad(Vector3 position, engine::Quaternion rotation, engine::SplineComputer* spline) {
    engine::Transform* self = carForSelect->transform();
    splineProjector->spline = spline;
    MonoLevelStructForCar2* route = MyCarAIManager::Instance()->aiLevelStruct.get();
    const int k = route && spline ? route->IndexOf(spline) : -1;
    if (k < 0) {
        self->SetPositionAndRotation(position, rotation);
        return;
    }
    // A pose is where the vehicle was, and that may have been on the kerb, on its side or fallen through the
    // deck: it comes back upright on the road surface across from it, a wheel's width inside the edges.
    const LevelProgressNode& node = route->LevelProgressNodeList[static_cast<std::size_t>(k)];
    const engine::SplineSample road = spline->Project(position);
    const engine::Vector2 width = node.RoadWidthAt(road.percent);
    // A half pipe is flat only along its middle: across from it, the wall stands above the road's level and
    // a vehicle put there would sit inside the wall and drop through it.
    const bool pipe = spline->gameObject()->CompareTag(carController->pipeStr);
    const float inside = pipe ? 0.0f : std::max(0.0f, (width.y - width.x) / 2 - RespawnEdgeMargin);
    const float middle = (width.x + width.y) / 2;
    const float across = std::clamp(Vector3::Dot(position - road.position, road.right()), middle - inside, middle + inside);
    self->SetPositionAndRotation(road.position + road.right() * across + road.up * (node.offsetY + RespawnLift), road.rotation());
}

void MyAICar::OnRespawnPlaced() {
    engine::Rigidbody* body = Body();
    if (!body) return;
    body->constraints = engine::RigidbodyConstraints::None;
    body->SetIsKinematic(false);
    // Whatever flight or zone it left had its gravity, down force or anti-roll bars off: on the road it drives.
    body->useGravity = true;
    carController->isExcuteDownForce = carController->isExcuteAntiRollBar = true;
    aiInput.steer = 0;
    isReverse = false;
    resetTime = 0;
    isAllowRun = true;
}

void MyAICar::SaveRespawnPos() {
    if (!currentAICarLevelProgressMark) currentAICarLevelProgressMark = std::make_unique<AICarLevelProgressMark>();
    currentAICarLevelProgressMark->currentSpline = splineProjector ? splineProjector->spline : nullptr;
}

void MyAICar::SlowDownHold(const std::any&, const KTEventArgs&) {
    MonoPlayerCarLevelProgress* player = MyCarAIManager::Instance()->playerProgress.get();
    engine::Rigidbody* body = Body();
    if (!player || !body) return;
    // Laps count too: a boss race's leader a lap ahead is held, one a lap behind is not.
    if (lapsNum_ + progress_ > player->LapsNum() + player->Progress() + 0.1f) {
        body->SetIsKinematic(true);
        body->SetIsKinematic(false);
    }
}
