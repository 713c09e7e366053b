/*
 * Keeps a history of good road poses for the player and the opponents, and puts the player's
 * vehicle back on one after a respawn request. A timed update appends poses while the race runs. A
 * request walks the player's history from the newest pose back until one passes the trap, jump and
 * slope tests, and falls back to a computed point on the road behind. The move itself is spread
 * over a delay, a fixed update and a final release, with respawning_ shutting out recording and
 * further requests in between. recursionIndex names the record in use across all these steps.
 */
#include "game/vehicle/respawn/BikeResetControlManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/MonoLevelConst.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/race/track/TriggerLogic.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/bezier/MonoBezierUnit.h"
#include "game/world/ai/MyAICar.h"

using engine::Vector3;

namespace {

// Percents are compared at four decimals, halves to even.
double Round4(double value) { return std::nearbyint(value * 10000) / 10000; }

// Looked up afresh at each call, so it follows a change of vehicle; null without a vehicle or
// without the component.
MonoPlayerCarLevelProgress* Tracker() {
    BikeControl* control = BikeControlManager::I()->bikeControl.get();
    return control ? control->gameObject()->GetComponent<MonoPlayerCarLevelProgress>() : nullptr;
}

// The record's stretch when it is one of the current route's.
const LevelProgressNode* NodeOf(const LevelProgressNode* node) {
    // Records outlive changes of route, so a stored pointer is compared by address with the
    // current list and not dereferenced here.
    const MonoLevelStructForCar2* level = BikeControlManager::I()->levelStruct.get();
    if (!level || !node) return nullptr;
    const auto& route = level->LevelProgressNodeList;
    return node >= route.data() && node < route.data() + route.size() ? node : nullptr;
}

CarForSelect* PlayerCar() {
    BikeControl* control = BikeControlManager::I()->bikeControl.get();
    return control ? control->gameObject()->GetComponent<CarForSelect>() : nullptr;
}

}  // namespace

// May be called again: the starting spline is filled in while there is none, and the listeners are
// added once.
void BikeResetControlManager::Init() {
    BikeControlManager* manager = BikeControlManager::I();
    if (!recordSpline) {
        recordSpline = manager->carProjector ? manager->carProjector->spline : nullptr;
        if (MonoPlayerCarLevelProgress* tracker = Tracker()) splinePercent = tracker->currentSplinePercent;
    }
    if (listening_) return;
    listening_ = true;
    EventCenter::AddListener(EventCode::Game_CarRequestRespawn, {this, &BikeResetControlManager::OnCarCallRespawn});
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel,
                             {this, [this](const std::any&, const KTEventArgs&) { OnReleaseLevel(); }});
}

// updating_ pairs this with OnReleaseCurrentLevel, so repeated calls leave a single update
// handler, and removal without a prior add does nothing.
void BikeResetControlManager::AddEvent() {
    if (updating_) return;
    updating_ = true;
    MonoAssist::Instance()->EventUpdate.Add({this, &BikeResetControlManager::OnUpdate});
}

void BikeResetControlManager::OnReleaseCurrentLevel() {
    if (!updating_) return;
    updating_ = false;
    if (MonoAssist* assist = MonoAssist::Existing()) assist->EventUpdate.Remove({this, &BikeResetControlManager::OnUpdate});
}

// Emptying the history also disarms a respawn still waiting for its delay: it finds recursionIndex
// 0 outside the empty list and stops. Clearing respawning_ lets the next level's requests through.
void BikeResetControlManager::OnReleaseLevel() {
    previousPosion = {};
    posionHistory.clear();
    splinePercent = 0;
    recursionIndex = 0;
    respawning_ = false;
    // Opponent ids restart every level: the last level's poses would put them off this one.
    respawnInfoAI.clear();
}

// Null for an index outside the history. The pointer refers into the vector, so it must not be
// kept across an update that may add or drop records.
const RespawnInfo_New* BikeResetControlManager::GetPlayerDesignationRespawnInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(posionHistory.size())) return nullptr;
    return &posionHistory[static_cast<std::size_t>(index)];
}

// Searches from the index back toward older poses and returns the first one far enough from a
// jump. It uses the road's up direction stored with each record, so no scene object is moved.
const RespawnInfo_New* BikeResetControlManager::GetPlayerRespawnInfoClearOfJumps(int index) const {
    if (!GetPlayerDesignationRespawnInfo(index)) return nullptr;
    for (int i = index; i >= 0; --i) {
        const RespawnInfo_New& record = posionHistory[static_cast<std::size_t>(i)];
        if (IsClearOfJumps(record.node, record.nodeIndex, record.carPos, record.colliderRot * Vector3::up(), AILeapDistanceThreshold))
            return &record;
    }
    return nullptr;
}

// Newest pose first; null when the opponent has no records or none of them is clear of a jump.
const RespawnInfoAI* BikeResetControlManager::GetAIRespawnInfoClearOfJumps(int id) const {
    const auto own = respawnInfoAI.find(id);
    if (own == respawnInfoAI.end()) return nullptr;
    for (auto record = own->second.rbegin(); record != own->second.rend(); ++record) {
        if (IsClearOfJumps(record->node, record->nodeIndex, record->aiCarPos, record->aiCarRot * Vector3::up(), AILeapDistanceThreshold))
            return &*record;
    }
    return nullptr;
}

// The frame that finds the timer full records and resets it, so poses are at least recordInterval
// apart, even if a test then rejects them.
void BikeResetControlManager::OnUpdate() {
    if (timer < recordInterval) {
        timer += engine::Time::deltaTime();
        return;
    }
    RecordCarPosition();
    RecordAICarPosition();
    timer = 0;
}

// Appends the player's pose if it is a fit place to return to. The gates come first, so a rejected
// pose leaves splinePercent and recordSpline unchanged and progress is still measured from the
// last accepted one.
void BikeResetControlManager::RecordCarPosition() {
    BikeControlManager* manager = BikeControlManager::I();
    BikeControl* control = manager->bikeControl.get();
    MonoPlayerCarLevelProgress* tracker = Tracker();
    CarForSelect* car = PlayerCar();
    if (!control || !tracker || !car || !manager->carProjector || !manager->nearestPoint) return;
    const double p = tracker->currentSplinePercent;
    const float pitch = manager->GetPlaneAngle();
    // Applies on the same spline and on a new one alike; the range kept is -30 to 20, both ends
    // included.
    const bool steep = pitch > 20 || pitch < -30;
    engine::SplineComputer* spline = manager->carProjector->spline.get();
    // On the same spline the vehicle must have moved forward by the threshold. If that were 0.05,
    // then after a record at 0.40 a pose at 0.42 is dropped and one at 0.46 kept; going backward
    // gives a negative difference and records nothing. On another spline the shares do not
    // compare, so a grounded, level enough pose is taken at once.
    if (recordSpline && recordSpline.get() == spline) {
        // Nor with no wheel on the ground: a pose taken in the air (thrown up, or off the road's side and
        // falling beside it) would put the vehicle back up there, or under the road.
        if (Round4(p) - Round4(splinePercent) < distanceThreshold || steep || control->GroundedNum() == 0) return;
    } else if (steep || !control->isGrounded) {
        return;
    }
    // Nor while a respawn is under way: the pose is the crash's, and the respawn would take it.
    if (!car->isCarColliderEnable || respawning_) return;
    // Dropping the oldest record shifts the indices of the rest, so recursionIndex is set again
    // after the append.
    if (static_cast<int>(posionHistory.size()) >= maxRecordCount) posionHistory.erase(posionHistory.begin());
    RespawnInfo_New record;
    const engine::Transform* root = car->transform();
    record.carPos = root->position();
    record.carRot = root->rotation();
    record.carScale = root->lossyScale();
    // The nearest point's pose is stored beside the vehicle's: the trap test needs the box put
    // there, and its rotation gives the up direction for the later jump search.
    record.colliderPos = manager->nearestPoint->transform()->position();
    record.colliderRot = manager->nearestPoint->transform()->rotation();
    if (manager->boxCollider) record.colliderSize = manager->boxCollider->size;
    record.pathSpline = spline;
    record.laps = tracker->LapsNum();
    record.node = manager->currentNode;
    // Pointer subtraction gives the index, which holds as long as currentNode points into this
    // same list.
    if (manager->levelStruct && manager->currentNode)
        record.nodeIndex = static_cast<int>(manager->currentNode - manager->levelStruct->LevelProgressNodeList.data());
    posionHistory.push_back(record);
    splinePercent = p;
    // The next respawn starts its search at the newest record.
    recursionIndex = static_cast<int>(posionHistory.size()) - 1;
    recordSpline = spline;
}

// Appends a pose for each grounded opponent that has a projector, in a list under its own id.
void BikeResetControlManager::RecordAICarPosition() {
    const auto& cars = GameManager::Instance()->CurrentCarList;
    // Slot 0 is passed over. With slot 1 empty nothing is recorded, even if later slots are
    // filled.
    if (cars.size() < 2 || !cars[1]) return;
    for (std::size_t slot = 1; slot < cars.size(); ++slot) {
        BikeControl* control = cars[slot] ? cars[slot]->bikeControl() : nullptr;
        auto* ai = control ? dynamic_cast<MyAICar*>(control->myAiCar) : nullptr;
        if (!ai || !control->isGrounded || !ai->splineProjector) continue;
        RespawnInfoAI record;
        record.aiCarPos = control->transform()->position();
        record.aiCarRot = control->transform()->rotation();
        record.pathSpline = ai->splineProjector->spline;
        record.percent = ai->splineProjector->percent();
        record.node = ai->GetNode();
        record.nodeIndex = ai->GetNodeIndex();
        record.laps = ai->LapsNum();
        // Creates an empty list the first time an id is seen. The distance to the last pose is
        // taken without its sign, so unlike the player's, a move backward along the spline can be
        // recorded too.
        std::vector<RespawnInfoAI>& list = respawnInfoAI[ai->ID()];
        // Shares of two splines do not compare: a pose on the next stretch is always new.
        if (!list.empty() && list.back().pathSpline == record.pathSpline &&
            std::fabs(Round4(record.percent) - Round4(list.back().percent)) < distanceThreshold + 0.1)
            continue;
        if (static_cast<int>(list.size()) >= maxRecordCount) list.erase(list.begin());
        list.push_back(record);
    }
}

// Picks the record to respawn at and starts the respawn. A request that carries no car counts as
// the player's, while one for an opponent is dropped.
void BikeResetControlManager::OnCarCallRespawn(const std::any&, const KTEventArgs& args) {
    if (CarForSelect* const* car = args.TryGet<CarForSelect*>()) {
        const BikeControl* control = *car ? (*car)->bikeControl() : nullptr;
        if (control && control->isAICar) return;
    }
    // One fault often raises several requests (a missed jump, then the fall); the first respawn answers them.
    if (respawning_) return;
    // Set before the search, and cleared by the last delayed step of the respawn or by the release
    // of the level.
    respawning_ = true;
    TriggerLogic* trigger = BikeControlManager::I()->triggerLogic.get();
    // recursionIndex itself is the loop variable, so on success it already names the chosen record
    // for the delayed steps.
    while (recursionIndex >= 0 && recursionIndex < static_cast<int>(posionHistory.size())) {
        // The box goes to the candidate's place before the trap test is asked about it.
        SetNearestBoxColliderPos(recursionIndex);
        if (!(trigger && trigger->CheckForTrapColliders()) && CheckLeapSuccessfully(recursionIndex) &&
            CheckUpHill(recursionIndex)) {
            ExecutePlayerRespawn(false);
            return;
        }
        // A failed candidate stays in the list for now; the records newer than the chosen one are
        // erased once the vehicle has been placed.
        --recursionIndex;
    }
    // Reached with the history empty or each candidate rejected. It leaves a valid recursionIndex
    // behind, which ExecutePlayerRespawn needs.
    SetDataLastRoadPos();
    ExecutePlayerRespawn(true);
}

// Puts the box at the recorded place while keeping it a child of the nearest point. The index is
// not checked here, so the caller must pass one inside the history.
void BikeResetControlManager::SetNearestBoxColliderPos(int index) {
    BikeControlManager* manager = BikeControlManager::I();
    if (posionHistory.empty() || !manager->nearestBoxCollider || !manager->nearestPoint) return;
    engine::Transform* box = manager->nearestBoxCollider->transform();
    box->SetParent(manager->nearestPoint->transform(), true);
    box->SetPosition(posionHistory[static_cast<std::size_t>(index)].colliderPos);
}

// Takes the up direction from the live nearest point, not from the record, and uses the player's
// own leapDistanceThreshold. Without a nearest point the candidate fails.
bool BikeResetControlManager::CheckLeapSuccessfully(int index) const {
    if (index < 0 || index >= static_cast<int>(posionHistory.size())) return false;
    const RespawnInfo_New& candidate = posionHistory[static_cast<std::size_t>(index)];
    const BikeControlManager* manager = BikeControlManager::I();
    return manager->nearestPoint &&
           IsClearOfJumps(candidate.node, candidate.nodeIndex, candidate.carPos, manager->nearestPoint->transform()->up(),
                          leapDistanceThreshold);
}

// Tests the jump of the pose's own stretch, or of the following one if its own has none. No jump
// in either means clear; the last stretch does not wrap round to the first.
bool BikeResetControlManager::IsClearOfJumps(const LevelProgressNode* node, int nodeIndex, Vector3 position, Vector3 up,
                                             float distance) const {
    const BikeControlManager* manager = BikeControlManager::I();
    // A pointer from another route becomes null here, and the index alone then finds the following
    // stretch.
    node = NodeOf(node);
    const MonoFlyForCar2* jump = node ? node->fly.get() : nullptr;
    if (!jump && manager->levelStruct) {
        const auto& route = manager->levelStruct->LevelProgressNodeList;
        const std::size_t next = static_cast<std::size_t>(nodeIndex) + 1;
        if (next < route.size()) jump = route[next].fly.get();
    }
    if (!jump) return true;
    // Height along up does not count: with up (0, 1, 0), a pose at the origin and a jump at (30,
    // 8, 40) are 50 apart. A distance equal to the limit is still too close.
    const Vector3 at = Vector3::ProjectOnPlane(position, up);
    return Vector3::Distance(at, Vector3::ProjectOnPlane(jump->transform()->position(), up)) > distance;
}

// Compares the candidate's up with the world's, so a sideways bank counts as much as a climb. It
// moves the nearest point to the candidate as a side effect.
bool BikeResetControlManager::CheckUpHill(int index) {
    if (index < 0 || index >= static_cast<int>(posionHistory.size())) return false;
    const RespawnInfo_New& candidate = posionHistory[static_cast<std::size_t>(index)];
    BikeControlManager* manager = BikeControlManager::I();
    if (!manager->nearestPoint) return false;
    // The projector puts the nearest point back on its next update.
    engine::Transform* n = manager->nearestPoint->transform();
    n->SetPositionAndRotation(candidate.carPos, candidate.carRot);
    return Vector3::Angle(n->up(), Vector3::up()) < upHillThreshold;
}

// Fills previousPosion with a point near the end of the closest earlier stretch that is no jump
// and longer than 50, or else with the level's start. An empty route leaves a default pose with
// unit scale.
void BikeResetControlManager::FindLastRoadResetPos() {
    BikeControlManager* manager = BikeControlManager::I();
    previousPosion = {};
    previousPosion.carScale = Vector3::one();
    MonoLevelStructForCar2* level = manager->levelStruct.get();
    if (!level || level->LevelProgressNodeList.empty()) return;
    const auto& route = level->LevelProgressNodeList;
    // Without a current stretch the index is -1, which leads to the level's start.
    const int i = manager->currentNode ? static_cast<int>(manager->currentNode - route.data()) : -1;
    const bool inRoute = i >= 0 && i < static_cast<int>(route.size());
    // The first stretch has nothing before it, and a short second one also goes to the start.
    if (inRoute && i > 0 && !(i == 1 && route[1].length <= 50)) {
        for (int j = i - 1; j >= 0; --j) {
            const LevelProgressNode& node = route[static_cast<std::size_t>(j)];
            engine::Log::Info(std::string(node.IsJump() ? "False" : "True") + "  " + std::to_string(node.length) + " " +
                              (node.spline ? node.spline->ToString() : std::string()));
            // The length test also keeps the division below away from zero.
            if (node.IsJump() || node.length <= 50) continue;
            // Before a jump's ramp, as far back as a record must be to make the jump from rest.
            const bool ramp = static_cast<std::size_t>(j) + 1 < route.size() && route[static_cast<std::size_t>(j) + 1].IsJump();
            const float before = ramp ? std::max(moveEndPosNearDistance, leapDistanceThreshold) : moveEndPosNearDistance;
            // With length 200 and a distance of 30 the share is 170 / 200 = 0.85. A distance
            // longer than the stretch would give a negative share, so it is held at the stretch's
            // beginning.
            const double percent = std::max(0.0f, (node.length - before) / node.length);
            const engine::SplineSample sample = node.spline->Evaluate(percent);
            previousPosion.node = &node;
            previousPosion.nodeIndex = j;
            previousPosion.pathSpline = node.spline;
            previousPosion.carPos = sample.position;
            previousPosion.carRot = sample.rotation();
            return;
        }
    }
    // The level's start.
    previousPosion.node = &route.front();
    previousPosion.nodeIndex = 0;
    previousPosion.pathSpline = route.front().GetSpline();
    const MonoLevelConst* constants = GameManager::Instance()->monoLevelConst();
    if (constants && !constants->beginPosList.empty() && constants->beginPosList.front()) {
        previousPosion.carPos = constants->beginPosList.front()->position();
        previousPosion.carRot = constants->beginPosList.front()->rotation();
    } else if (previousPosion.pathSpline) {
        // Used when the level has no begin position; without a spline either, the position and
        // rotation keep their defaults.
        const engine::SplineSample start = previousPosion.pathSpline->Evaluate(0);
        previousPosion.carPos = start.position;
        previousPosion.carRot = start.rotation();
    }
}

// Writes the fallback over the newest record, or adds it to an empty history, so that afterwards
// there is a record and recursionIndex points at it. The new record's respawn count starts from
// its default again.
void BikeResetControlManager::SetDataLastRoadPos() {
    FindLastRoadResetPos();
    if (posionHistory.empty()) {
        posionHistory.push_back(previousPosion);
    } else {
        posionHistory.back() = previousPosion;
    }
    recursionIndex = static_cast<int>(posionHistory.size()) - 1;
    BikeControlManager* manager = BikeControlManager::I();
    if (manager->nearestBoxCollider && manager->nearestPoint)
        manager->nearestBoxCollider->transform()->SetParent(manager->nearestPoint->transform(), true);
    manager->ResizeBox();
    // Onto the road under it; trigger volumes above the road do not count.
    RespawnInfo_New& pose = posionHistory.back();
    engine::RaycastHit hit;
    // The ray starts 2 above the pose, so a point at or slightly under the surface still meets the
    // road from above. With no hit the pose stays as computed.
    if (engine::Physics::Raycast(pose.carPos + Vector3::up() * 2, Vector3::down(), hit, engine::Physics::Infinity,
                                 engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore))
        pose.carPos = hit.point;
}

// Plays the crash effects, holds the camera still and moves the vehicle after a delay.
// recursionIndex must be valid on entry; both calls in OnCarCallRespawn see to that.
void BikeResetControlManager::ExecutePlayerRespawn(bool isRudeReset) {
    // A record serves twice: at counts 0 and 1 it is used, and at 2 the road fallback replaces the
    // newest record and is used instead.
    if (posionHistory[static_cast<std::size_t>(recursionIndex)].respawnNum >= 2) SetDataLastRoadPos();
    EventCenter::SendEvent(this, EventCode::Game_PlayViewHitEffect);
    SoundManager::Instance()->PlaySoundEffect("die");
    BikeControlManager* manager = BikeControlManager::I();
    manager->isCamFollowCar = false;
    manager->SetCamShake(false);
    MonoAssist::Instance()->AddOneTimeAction(1, [this, isRudeReset] {
        BikeControlManager* driving = BikeControlManager::I();
        driving->isCamFollowCar = true;
        driving->SetCamShake(true);
        EventCenter::SendEvent(this, EventCode::Game_SetAllowShowCloseHoldToRide, false);
        // A level torn down meanwhile took its records along.
        if (recursionIndex < 0 || recursionIndex >= static_cast<int>(posionHistory.size())) return;
        PlayerRespawn(posionHistory[static_cast<std::size_t>(recursionIndex)], isRudeReset);
    });
}

// Freezes the vehicle, points the route tracking at the record's spline, leaves the placing to the
// next fixed update and gives control back after a further 0.2.
void BikeResetControlManager::PlayerRespawn(RespawnInfo_New& info, bool isRudeReset) {
    // Counted before the record is copied for the coroutine, so the copy that may later replace
    // the history carries the new count.
    ++info.respawnNum;
    BikeControlManager* manager = BikeControlManager::I();
    BikeControl* control = manager->bikeControl.get();
    if (!control) return;
    // The collider stays off and the body kinematic until the vehicle stands at its new pose; the
    // coroutine undoes both.
    if (manager->boxCollider) manager->boxCollider->SetEnabled(false);
    manager->SetCamShake(true);
    // Across the road, as the controller measures it.
    if (manager->nearestBoxCollider) control->roadTangent = manager->nearestBoxCollider->transform()->right();
    MonoBezierUnit::EndFlightsOf(*control);
    engine::Rigidbody* body = control->myRigidbody();
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->SetIsKinematic(true);
    control->currentGear = 0;
    // The route's current stretch and the progress tracker are both set to the record's spline, so
    // that they agree after a move back to an earlier stretch.
    manager->SetSplineAndAutoChangeCurrentNode(info.pathSpline.get());
    MonoPlayerCarLevelProgress* tracker = Tracker();
    if (tracker) tracker->ForceSetSpline(info.pathSpline.get());
    // The record goes in by value, since the history may change before the coroutine resumes.
    MonoAssist::Instance()->StartCoroutine(WaitForNextFixedUpdate(control, manager->boxCollider, info, isRudeReset));
    manager->KillCamAnim();
    if (tracker) tracker->progressState = ProgressState::Spline;
    GameManager* game = GameManager::Instance();
    // Boss levels count half the progress. The upload then cuts it to one decimal: 0.78 becomes
    // 0.39 and is sent as 0.3.
    const float progress = tracker ? tracker->Progress() * (BossManager::Instance()->isOpenBossLevel ? 0.5f : 1.0f) : 0;
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::level,
        {"level_id", game->currentUploadLevelID, "level_name", game->currentLevelStandardName, "level_type",
         game->currentUploadLevelType, "level_seat", std::trunc(progress * 10) / 10, "level_state", "复活",
         "level_fps", MonoAssist::Instance()->RealTimeFPS()});
    MonoAssist::Instance()->AddOneTimeAction(0.2f, [this] {
        BikeControlManager* driving = BikeControlManager::I();
        if (CarForSelect* car = PlayerCar()) {
            car->ShowBlinkEffect();
            car->SetFireEffect(false);
            car->isCarColliderEnable = true;
        }
        EventCenter::SendEvent(this, EventCode::Game_SetAllowShowCloseHoldToRide, true);
        driving->isResetPos = false;
        if (BikeControl* now = driving->bikeControl.get()) now->currentGear = 0;
        // From here on poses are recorded and respawn requests answered again.
        respawning_ = false;
    });
}

// Places the vehicle inside the physics step and then tidies the history. The references are
// tested after the wait because the vehicle or the collider may have gone by then.
engine::Task<> BikeResetControlManager::WaitForNextFixedUpdate(engine::Ref<BikeControl> bikeControl,
                                                               engine::Ref<engine::BoxCollider> boxCollider,
                                                               RespawnInfo_New info, bool isRudeReset) {
    co_await engine::NextFixedUpdate();
    if (!bikeControl || !boxCollider) co_return;
    engine::Transform* box = boxCollider->transform();
    box->SetLocalPosition(Vector3::zero());
    box->SetLocalRotation(engine::Quaternion::identity());
    BikeControlManager::I()->ResizeBox();
    engine::Transform* root = bikeControl->transform();
    root->SetRotation(info.carRot);
    root->SetPosition(info.carPos);
    root->SetLocalScale(info.carScale);
    engine::Rigidbody* body = bikeControl->myRigidbody();
    // Pose and speeds are set before the body turns dynamic, and the collider comes back last, so
    // physics does not act on the vehicle at the crash site or with its old speed.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    body->SetIsKinematic(false);
    boxCollider->SetEnabled(true);
    if (isRudeReset) {
        // After a fallback the older records had all failed or did not exist, so the history
        // starts over with the fallback alone.
        posionHistory.assign(1, info);
        recursionIndex = 0;
    } else if (recursionIndex + 1 < static_cast<int>(posionHistory.size())) {
        // The newer candidates failed their tests.
        posionHistory.erase(posionHistory.begin() + recursionIndex + 1, posionHistory.end());
    }
}
