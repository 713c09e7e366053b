/*
 * Follows the player's vehicle on two update streams: the fixed one turns the projector's place on
 * its spline into lap progress, sends the tenth reports and announces the next stretch, while the
 * frame one moves the head label. Init joins both streams and the jump events, and CleanUp leaves
 * them. The route index is looked up afresh in each step, so changing the projector's spline is
 * enough to move the tracker. Once the finish flag is set, progress stands still.
 */
#include "game/race/progress/MonoPlayerCarLevelProgress.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/nettime/NetTime.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyCarAIManager.h"

void MonoPlayerCarLevelProgress::Init(CarForSelect& vehicle) {
    // A second call is ignored, even for another vehicle, until CleanUp has run; otherwise the
    // handlers would be added twice.
    if (bound_) return;
    bound_ = true;
    car = &vehicle;
    MonoAssist::Instance()->EventFixedUpdate.Add({this, &MonoPlayerCarLevelProgress::OnFixedUpdate});
    MonoAssist::Instance()->EventUpdate.Add({this, &MonoPlayerCarLevelProgress::OnUpdate});
    LoadHeadLabel().SetOwner(this);
    EventCenter::AddListener(EventCode::Game_PlayerBeginJump, EventHandler(this, &MonoPlayerCarLevelProgress::OnPlayerBeginJump));
    EventCenter::AddListener(EventCode::Game_PlayerChangeSpline, EventHandler(this, &MonoPlayerCarLevelProgress::OnPlayerJumpFinish));
}

engine::Task<> MonoPlayerCarLevelProgress::LoadHeadLabel() {
    engine::GameObject* label = co_await MyAAManager::Instance()->RequestAA<engine::GameObject>("canvas_head_player");
    // The vehicle may have gone during the wait: CleanUp clears car, and the label then has
    // nothing to hang on.
    if (!label || !car) co_return;
    engine::GameObject* head = engine::Object::Instantiate(*label, car->transform());
    head->transform()->SetLocalPosition(label->transform()->localPosition());
    head->transform()->SetLocalRotation(label->transform()->localRotation());
    head->SetActive(true);
    playerHeadNOSInfo = head->GetComponent<MonoCanvasHeadPlayer>();
    // The object stays active with only its canvas off, so nothing is drawn until the canvas is
    // enabled.
    if (playerHeadNOSInfo && playerHeadNOSInfo->canvas) playerHeadNOSInfo->canvas->SetEnabled(false);
}

void MonoPlayerCarLevelProgress::CleanUp() {
    if (!bound_) return;
    bound_ = false;
    // At quit the dispatcher may be gone already, and its handlers with it.
    if (MonoAssist* assist = MonoAssist::Existing()) {
        assist->EventFixedUpdate.Remove({this, &MonoPlayerCarLevelProgress::OnFixedUpdate});
        assist->EventUpdate.Remove({this, &MonoPlayerCarLevelProgress::OnUpdate});
    }
    EventCenter::RemoveListener(EventCode::Game_PlayerBeginJump, EventHandler(this, &MonoPlayerCarLevelProgress::OnPlayerBeginJump));
    EventCenter::RemoveListener(EventCode::Game_PlayerChangeSpline, EventHandler(this, &MonoPlayerCarLevelProgress::OnPlayerJumpFinish));
    car = nullptr;
}

void MonoPlayerCarLevelProgress::SetIsFinish(bool finish) {
    // The ranking is asked while isFinish_ is still false, so IsFinish() does not yet count this
    // racer as finished during that call. Repeated calls with true ask nothing more.
    if (finish && !isFinish_) MyCarAIManager::Instance()->SetFinishRank(this);
    isFinish_ = finish;
}

void MonoPlayerCarLevelProgress::AddLaps() {
    ++lapsNum_;
    // Tested for equality, so a third lap line still counts but does not announce the finish
    // again.
    if (lapsNum_ != 2) return;
    progressState = ProgressState::Finish;
    SetIsFinish(true);
    // Sent last, so listeners already see the finished state and flag.
    EventCenter::SendEvent(this, EventCode::Game_PlayerArriveFinishArea);
}

void MonoPlayerCarLevelProgress::SetFinish() {
    progressState = ProgressState::Finish;
    SetIsFinish(true);
}

void MonoPlayerCarLevelProgress::OnFixedUpdate() {
    ProgressStep();
    // An empty list means the reports are off; the back() calls below rely on this return.
    if (beenSendFPSDic.empty()) return;
    const int tenth = static_cast<int>(std::floor(progress_ * 10));
    // Compares with the newest entry only. With 2 at the back, a progress of 0.301 gives tenth 3,
    // so seat 0.3 is reported and 3 is added. Progress that falls back on a new lap reports
    // nothing until it passes the newest entry.
    if (beenSendFPSDic.back() < tenth) {
        const float seat = std::nearbyint(progress_ * 10) / 10;  // half to even, the default rounding mode
        // The small addition keeps a product a hair below a whole number from being floored to the
        // tenth before it.
        beenSendFPSDic.push_back(static_cast<int>(std::floor(seat * 10 + 1e-4f)));
        Report(seat);
        NetTime::CheckNetByGetTime({}, [] {
            engine::Time::SetTimeScale(0);
            ViewOpenCommand::Create(ViewCode::ViewNoNetwork_, {}).SetIsNeedLastGetOutAnim(false).Execute();
        });
    }
    // The hand-in at the finish: progress may have stopped short of 1, so the full seat is
    // reported here, and the 10 added afterwards keeps it from repeating.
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
    // A jump stretch is found too, by the spline its jump lays out, so progress keeps running
    // during a flight. A spline that is not on the route leaves the last progress in place.
    const int i = route->IndexOf(projector->spline.get());
    if (i < 0) return;
    auto& nodes = route->LevelProgressNodeList;
    LevelProgressNode& node = nodes[static_cast<std::size_t>(i)];
    currentSplinePercent = projector->percent();
    progress_ = route->Progress(i, currentSplinePercent);
    if (node.IsJump()) return;
    // Metres still to drive: on a 200 m stretch with 185 m covered, 15 is left, which is under 16,
    // so the hand-over starts.
    const double remaining = node.length - projector->spline->CalculateLength(0, currentSplinePercent);
    if (remaining >= HandOverDistance) return;
    LevelProgressNode* next = nullptr;
    if (static_cast<std::size_t>(i) + 1 < nodes.size()) next = &nodes[static_cast<std::size_t>(i) + 1];
    else if (BossManager::Instance()->isOpenBossLevel) next = &nodes.front();
    if (!next || next->IsJump()) return;
    // Set before the event so that listeners find it on. This can run in several steps, as long as
    // the projector still reports the old stretch within its last metres.
    manager->isChangeSpline = true;
    EventCenter::SendEvent(this, EventCode::Game_PlayerChangeSpline, next);
    if (manager->followTarget) manager->followTarget->spline = next->spline;
}

void MonoPlayerCarLevelProgress::ForceSetSpline(engine::SplineComputer* spline) {
    if (engine::SplineProjector* projector = BikeControlManager::I()->carProjector.get()) projector->spline = spline;
}

void MonoPlayerCarLevelProgress::OnJump(const MonoFlyForCar2* jump) {
    MonoLevelStructForCar2* route = BikeControlManager::I()->levelStruct.get();
    if (!route || !jump) return;
    // A jump that is not on this route leaves the state as it was.
    for (const LevelProgressNode& node : route->LevelProgressNodeList)
        if (node.fly.get() == jump) progressState = ProgressState::Fly;
}

void MonoPlayerCarLevelProgress::OnPlayerBeginJump(const std::any&, const KTEventArgs& args) {
    if (auto* const* jump = args.TryGet<MonoFlyForCar2*>()) OnJump(*jump);
}

void MonoPlayerCarLevelProgress::OnPlayerJumpFinish(const std::any&, const KTEventArgs& args) {
    // The route node this tracker hands over with is no landing.
    auto* const* spline = args.TryGet<engine::SplineComputer*>();
    MonoLevelStructForCar2* route = BikeControlManager::I()->levelStruct.get();
    if (spline && route && route->IndexOf(*spline) >= 0) progressState = ProgressState::Spline;
}

void MonoPlayerCarLevelProgress::OnUpdate() {
    MonoCanvasHeadPlayer* label = playerHeadNOSInfo.get();
    const BikeControl* control = car ? car->bikeControl() : nullptr;
    if (!label || !control) return;
    const int grounded = control->GroundedNum();
    // On the ground the label stands off along the vehicle's own up, so it leans with the slope;
    // in the air it uses world up, so a somersault does not swing it round.
    const engine::Vector3 up = grounded > 0 ? car->transform()->up() : engine::Vector3::up();
    const engine::Vector3 target = car->transform()->position() + up * 1.65f;
    engine::Transform& head = label->canvas ? *label->canvas->transform() : *label->transform();
    head.SetPosition(engine::Vector3::SmoothDamp(head.position(), target, smoothV3, 0.2f, engine::Mathf::Infinity, engine::Time::deltaTime()));
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Vector3 eye = camera->transform()->position();
        // Parallel to the picture, facing the camera.
        head.LookAt(eye + engine::Vector3::ProjectOnPlane(target - eye, camera->transform()->forward()));
        head.Rotate(engine::Vector3::up(), 180);
    }
    // Takes out the roll that the two turns may leave, while the wheels touch the ground.
    if (grounded > 0) {
        const engine::Vector3 angles = head.localEulerAngles();
        head.SetLocalEulerAngles({angles.x, angles.y, 0});
    }
}
