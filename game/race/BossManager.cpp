/*
 * Counts cups towards a boss level, stages that level and starts the race. AddBossProcess opens
 * the level, CheckIsBossLevel places the umpire and boss camera and brings up the home screen, and
 * CallBegin runs the count-down and sends Game_LevelBegin; NextBoss closes the boss level and
 * moves the round on. The umpire and bossCam live only as long as the loaded level, and the
 * coroutines wait several times, so scene objects are tested again after a wait.
 */
#include "game/race/BossManager.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/race/boss/ViewBossCountDown.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCloseCommand.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/rider/MonoRoleController.h"

void BossManager::Init() {
    bossRound = engine::EncryptedPrefs::GetInt(BOSS_ROUND_KEY, 0);
    bossProcess = engine::EncryptedPrefs::GetInt(BOSS_PROCESS_KEY, 0);
    isOpenBossLevel = engine::PlayerPrefs::GetInt(BOSS_LEVEL_OPEN_KEY, 0) == 1;
    isNeedBossEnterAnimBeforeViewMain = true;
    // The manager outlives the level, so the umpire and camera made for it are destroyed and their
    // references cleared; the tests for them elsewhere then take the path without a boss scene.
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel, {this, [this](const std::any&, const KTEventArgs&) {
                                 if (bossCam) engine::Object::Destroy(bossCam->gameObject());
                                 if (umpire) engine::Object::Destroy(umpire->gameObject());
                                 bossCam = nullptr;
                                 umpire = nullptr;
                             }});
}

void BossManager::Save() const {
    engine::EncryptedPrefs::SetInt(BOSS_ROUND_KEY, bossRound);
    engine::EncryptedPrefs::SetInt(BOSS_PROCESS_KEY, bossProcess);
    engine::PlayerPrefs::SetInt(BOSS_LEVEL_OPEN_KEY, isOpenBossLevel ? 1 : 0);
}

int BossManager::AddBossProcess(int process) {
    bossProcess += process;
    int result = -1;
    if (bossProcess >= 4) {
        // The round is returned before it advances; NextBoss does that later. Cups beyond four are
        // dropped: 3 held plus 2 gives 0, not 1.
        result = bossRound;
        isOpenBossLevel = true;
        isNeedBossEnterAnimBeforeViewMain = true;
        bossProcess = 0;
    }
    Save();
    return result;
}

void BossManager::NextBoss() {
    isOpenBossLevel = false;
    ++bossRound;
    Save();
}

int BossManager::bossIndex() const {
    const auto count = static_cast<int>(SO_AboutBoss::Instance()->bossConfigList.size());
    // The round keeps growing and is folded onto the table: with 3 bosses, round 7 gives index 1.
    // An empty table returns the round itself, which avoids dividing by zero.
    return count == 0 ? bossRound : bossRound % count;
}

const BossConfig* BossManager::GetBossConfig() const { return GetBossConfigByRound(bossRound); }

const BossConfig* BossManager::GetBossConfigByRound(int round) const {
    const auto& list = SO_AboutBoss::Instance()->bossConfigList;
    if (round < 0 || list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(round) % list.size()];
}

const BossRewardInfo* BossManager::GetRewardInfo(int index) const {
    const auto& list = SO_AboutBoss::Instance()->bossRewardList;
    if (list.empty()) return nullptr;
    // Unlike the bosses, rewards do not wrap: with 5 rows, index 8 gives the last, row 4. The
    // empty test comes first because clamp needs its upper bound not below 0.
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

engine::Task<> BossManager::SendOpenViewMain() {
    co_await engine::Delay(50);
    ViewOpenCommand::Create(ViewCode::Main, {}).SetCloseLast(true).Execute();
}

engine::Task<> BossManager::CheckIsBossLevel() {
    if (!isOpenBossLevel) {
        co_await SendOpenViewMain();
        co_return;
    }
    engine::GameObject* umpireTemplate = co_await MyAAManager::Instance()->RequestAA<engine::GameObject>("umpire");
    GameManager* game = GameManager::Instance();
    MonoLevelConst* level = game->monoLevelConst();
    // Three start positions are needed because the umpire's spot lies between those at index 1 and
    // 2.
    if (!umpireTemplate || !level || level->beginPosList.size() < 3 || !game->InGameObjsRoot) {
        // Without the umpire the boss level cannot be staged; the player still gets the home screen.
        engine::Log::Error("Boss level starts without its umpire");
        co_await SendOpenViewMain();
        co_return;
    }
    const engine::Vector3 spot = (level->beginPosList[1]->position() + level->beginPosList[2]->position()) * 0.5f;
    engine::Transform* root = game->InGameObjsRoot->transform();
    engine::GameObject* placed = engine::Object::Instantiate(*umpireTemplate, spot, engine::Quaternion::Euler(0, 180, 0), root);
    placed->SetActive(true);
    umpire = placed->GetComponent<engine::Animator>();
    BikeControlManager* driving = BikeControlManager::I();
    if (driving->virtualCamera) {
        // A copy of the driving camera, so CallBegin can later freeze it without touching the
        // original.
        engine::GameObject* camera = engine::Object::Instantiate(*driving->virtualCamera->gameObject(), root);
        camera->name = "bossCam";
        bossCam = camera->GetComponent<engine::VirtualCamera>();
        bossCam->MoveToTopOfPrioritySubqueue();
    }
    driving->SetGestureAndCameraControl(false);
    if (driving->camFollowTarget) driving->camFollowTarget->transform()->SetPosition(spot);
    if (!isNeedBossEnterAnimBeforeViewMain) {
        co_await SendOpenViewMain();
        co_return;
    }
    co_await PlayBossIntro(spot);
}

engine::Task<> BossManager::PlayBossIntro(engine::Vector3 spot) {
    // Cleared before the first wait, so a later load of the same boss goes straight to the home
    // screen; Init and AddBossProcess set it again.
    isNeedBossEnterAnimBeforeViewMain = false;
    const engine::Vector3 back(0, 0, -1), up(0, 1, 0);
    const engine::Vector3 high = spot + back * 12 + up * 9;
    engine::Ref<engine::GameObject> follow = BikeControlManager::I()->camFollowTarget;
    if (follow) follow->transform()->SetPosition(high);
    // The umpire and the racers step back so that they can walk up to their marks.
    if (umpire) umpire->transform()->SetPosition(umpire->transform()->position() - umpire->transform()->forward() * 8);
    // The cars set back are kept here, so after the waits these same cars move forward the same 2
    // units, whatever CurrentCarList holds by then.
    std::vector<engine::Ref<CarForSelect>> racers;
    for (const auto& car : GameManager::Instance()->CurrentCarList) {
        if (!car) continue;
        car->transform()->SetPosition(car->transform()->position() - car->transform()->forward() * 2);
        racers.push_back(car);
    }
    // The loading screen closes after the figures were moved back, so the jump is not seen.
    ViewCloseCommand::Create(ViewCode::Loading, false, true).Execute();
    co_await engine::Delay(300);
    // With spot at the origin the target glides from (0, 9, -12) through (0, 4, -9) to (0, 0, 0)
    // in 2 seconds.
    if (follow) engine::DOPath(*follow->transform(), {high, spot + back * 9 + up * 4, spot}, 2, engine::PathType::CatmullRom, 10);
    if (umpire) {
        umpire->SetInteger("StateNum", 2);
        engine::Transform& walker = *umpire->transform();
        // Set back 8 and walking 5, the umpire stops 3 units short of its first spot.
        engine::DOMove(walker, walker.position() + walker.forward() * 5, 2);
    }
    std::vector<engine::Ref<MonoRoleController>> riders;
    for (const auto& car : racers) {
        if (!car) continue;
        if (auto* rider = car->gameObject()->GetComponent<MonoRoleController>()) {
            rider->SetDrive();
            riders.push_back(rider);
        }
        engine::Transform& racer = *car->transform();
        engine::DOMove(racer, racer.position() + racer.forward() * 2, 2).SetEase(engine::Ease::InQuad);
    }
    // Matches the 2 second moves above; change them together, or the figures stand idle while
    // still sliding.
    co_await engine::Delay(2000);
    for (const auto& rider : riders)
        if (rider) rider->SetIdle();
    if (umpire) umpire->SetInteger("StateNum", 1);
    co_await engine::Delay(300);
    ViewOpenCommand::Create(ViewCode::Main, {}).Execute();
}

float BossManager::StartClipLength() const {
    if (!umpire || !umpire->runtimeAnimatorController) return 0;
    for (const engine::AnimationClip* clip : umpire->runtimeAnimatorController->animationClips())
        if (clip && clip->name == "start") return clip->length;
    return 0;
}

engine::Task<> BossManager::CallBegin() {
    // Further calls during the count-down return here, so the race is not begun twice.
    if (isAnimingBLockBegin) co_return;
    isAnimingBLockBegin = true;
    if (!isOpenBossLevel) {
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
        SoundManager::Instance()->AudioSwitch("bgm_level", false);
        isAnimingBLockBegin = false;
        co_return;
    }
    if (bossCam) {
        // The view holds still while the umpire counts.
        bossCam->follow = nullptr;
        bossCam->lookAt = nullptr;
        bossCam->gameObject()->name = "boss_cam_temp";
        bossCam->MoveToTopOfPrioritySubqueue();
    }
    ViewOpenCommand::Create(ViewCode::BossCountDown, {}).SetCloseLast(true).Execute();
    co_await engine::Delay(420);
    // Held across the waits: the screen may be closed under the count.
    engine::Ref<ViewBossCountDown> view(AbsUIManagerBase::Instance()->GetView<ViewBossCountDown>(ViewCode::BossCountDown));
    engine::Ref<engine::RichText> label = view ? view->tmp_count_down : nullptr;
    if (umpire) umpire->SetInteger("StateNum", 3);
    if (label) label->text.clear();
    // The count ends a second before the umpire's clip does.
    co_await engine::Delay(static_cast<int>(std::max(0.0f, StartClipLength() - StartClipAfterCount) * 1000));
    // Scaled to zero before the text changes, so the new step grows in from nothing. Without a
    // label it does nothing and the timing stays the same.
    auto show = [label](const char* text) {
        if (!label) return;
        label->transform()->SetLocalScale(engine::Vector3::zero());
        engine::DOScale(*label->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
        label->text = text;
    };
    // With a clip of 7.5 seconds the wait above took 3.5; the three steps take 3 more, so the
    // start word comes at 6.5. A missing or short clip gives no wait. StartClipAfterCount is those
    // three steps plus one second, so it has to change with CountStepMs.
    show("3");
    SoundManager::Instance()->PlaySoundEffect("countdown");
    for (const char* step : {"2", "1"}) {
        co_await engine::Delay(CountStepMs);
        show(step);
    }
    co_await engine::Delay(CountStepMs);
    show("开始");
    // The race begins with the start word; the fade, the umpire's walk and the race screen follow
    // while it is already running.
    EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
    // Touches go through to the race touch pad below.
    if (view && view->canvasGroup()) view->canvasGroup()->blocksRaycasts = false;
    if (label) label->raycastTarget = false;
    isAnimingBLockBegin = false;
    SoundManager::Instance()->AudioSwitch("bgm_boss", false);
    co_await engine::Delay(CountStepMs);
    if (label) engine::DOScale(*label->transform(), 0.0f, 0.3f);
    if (umpire) {
        umpire->SetInteger("StateNum", 2);
        engine::Ref<engine::GameObject> walker(umpire->gameObject());
        // The walk lasts 15 seconds and the level may be released meanwhile, so the callback holds
        // its own reference and tests it before destroying.
        engine::DOLocalMoveZ(*umpire->transform(), 420, 15).OnComplete([walker] {
            if (walker) engine::Object::Destroy(walker.get());
        });
    }
    MyUploadManager::Instance()->DoEventMultipleTlm(UploadEventTlmEnum::UE, {"button", "点击开始关卡"});
    ViewOpenCommand::Create(ViewCode::Game, {}).Execute();
    co_await engine::Delay(300);
    // The race screen hid the count-down under it; left in the list it would come back over a later screen.
    ViewCloseCommand::Create(ViewCode::BossCountDown, false, true).SetIsNeedGetOutAnim(false).Execute();
}
