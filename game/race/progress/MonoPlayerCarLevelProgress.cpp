#include "game/race/progress/MonoPlayerCarLevelProgress.h"

#include <cmath>

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/MyCarAIManager.h"

void MonoPlayerCarLevelProgress::Init(CarForSelect& vehicle) {
    if (bound_) return;
    bound_ = true;
    car = &vehicle;
    MonoAssist::Instance()->EventFixedUpdate.Add({this, &MonoPlayerCarLevelProgress::OnFixedUpdate});
}

void MonoPlayerCarLevelProgress::CleanUp() {
    if (!bound_) return;
    bound_ = false;
    // At quit the dispatcher may be gone already, and its handlers with it.
    for (MonoAssist* assist : engine::Object::FindObjectsOfType<MonoAssist>())
        assist->EventFixedUpdate.Remove({this, &MonoPlayerCarLevelProgress::OnFixedUpdate});
    car = nullptr;
}

void MonoPlayerCarLevelProgress::SetIsFinish(bool finish) {
    if (finish && !isFinish_) MyCarAIManager::Instance()->SetFinishRank(this);
    isFinish_ = finish;
}

void MonoPlayerCarLevelProgress::AddLaps() {
    ++lapsNum_;
    if (lapsNum_ != 2) return;
    progressState = ProgressState::Finish;
    SetIsFinish(true);
    EventCenter::SendEvent(this, EventCode::Game_PlayerArriveFinishArea);
}

void MonoPlayerCarLevelProgress::SetFinish() {
    progressState = ProgressState::Finish;
    SetIsFinish(true);
}

void MonoPlayerCarLevelProgress::OnFixedUpdate() {
    ProgressStep();
    if (beenSendFPSDic.empty()) return;
    const int tenth = static_cast<int>(std::floor(progress_ * 10));
    if (beenSendFPSDic.back() < tenth) {
        const float seat = std::nearbyint(progress_ * 10) / 10;  // half to even, the default rounding mode
        beenSendFPSDic.push_back(static_cast<int>(std::floor(seat * 10 + 1e-4f)));
        Report(seat);
    }
    if (isFinish_ && beenSendFPSDic.back() != 10) {
        Report(1);
        beenSendFPSDic.push_back(10);
    }
}

void MonoPlayerCarLevelProgress::Report(float seat) {
    GameManager* game = GameManager::Instance();
    const float fps = MonoAssist::Instance()->RealTimeFPS();
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::level, {"level_id", game->currentUploadLevelID, "level_name",
                                    game->currentLevelStandardName, "level_seat", seat, "level_fps", fps});
    if (fps < 30) EventCenter::SendEvent(this, EventCode::Performance_ReduceFPSLevel);
}

void MonoPlayerCarLevelProgress::ProgressStep() {
    if (!car || !car->isCarColliderEnable || isFinish_) return;
    BikeControlManager* manager = BikeControlManager::I();
    MonoLevelStructForCar2* route = manager->levelStruct.get();
    engine::SplineProjector* projector = manager->carProjector.get();
    if (!route || !projector || !projector->spline) return;
    const int i = route->IndexOf(projector->spline.get());
    if (i < 0) return;
    auto& nodes = route->LevelProgressNodeList;
    LevelProgressNode& node = nodes[static_cast<std::size_t>(i)];
    currentSplinePercent = projector->percent();
    progress_ = route->Progress(i, currentSplinePercent);
    if (node.IsJump()) return;
    const double remaining = node.length - projector->spline->CalculateLength(0, currentSplinePercent);
    if (remaining >= HandOverDistance) return;
    LevelProgressNode* next = nullptr;
    if (static_cast<std::size_t>(i) + 1 < nodes.size()) next = &nodes[static_cast<std::size_t>(i) + 1];
    else if (BossManager::Instance()->isOpenBossLevel) next = &nodes.front();
    if (!next || next->IsJump()) return;
    manager->isChangeSpline = true;
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, next);
    if (manager->followTarget) manager->followTarget->spline = next->spline;
}
