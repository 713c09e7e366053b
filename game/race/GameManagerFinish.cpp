// The finish: the podium, the end camera, the task events, the reward row and the level save.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/Frame.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/sound/SoundManager.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/rider/MonoRoleController.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

bool IsClosePay() {
    // No running Frame counts as payment not being closed.
    const Frame* frame = Frame::Running();
    return frame && frame->isClosePAY;
}

// Seconds since the given start, rounded to hundredths: 83.4567 becomes 83.46.
float LevelTime(float begin) { return std::nearbyint((engine::Time::realtimeSinceStartup() - begin) * 100) / 100; }

}  // namespace

void GameManager::OnPlayerArriveFinishArea() {
    SoundManager::Instance()->PlaySoundEffect("finish");
    BikeControlManager::I()->isCallBeginByDragToMove = false;
    EventCenter::SendEvent(this, EventCode::Game_SetAllowShowCloseHoldToRide, false);
    MonoPlayerCarLevelProgress* progress = MyCarAIManager::Instance()->playerProgress.get();
    // The finish line reaches the tracker through this event: its first finish fixes the rank.
    if (progress && !progress->IsFinish()) progress->SetFinish();
    // Read after SetFinish, since finishing is what fixes the rank. A missing tracker or a rank
    // below 1 counts as first place.
    const int rank = progress ? std::max(progress->Rank(), 1) : 1;
    // The type was set by RealLoadNextLevel when it chose the level, so the finish is handled as
    // the kind of level that was loaded.
    if (currentUploadLevelType == 2) OnBossResult(rank);
    else OnNormalResult(rank);
}

void GameManager::PlacePlayerOnPodium(int rank) {
    MonoLevelConst* level = monoLevelConst();
    CarForSelect* car = CurrentCarList.empty() ? nullptr : CurrentCarList[0].get();
    if (!level || !car || level->endPosList.empty()) return;
    // Ranks count from 1 and slots from 0, and ranks beyond the podium share the last slot: with 4
    // slots, rank 1 takes slot 0 and rank 6 takes slot 3.
    const auto slotIndex = static_cast<std::size_t>(std::clamp(rank - 1, 0, static_cast<int>(level->endPosList.size()) - 1));
    engine::Transform* slot = level->endPosList[slotIndex].get();
    if (!slot) return;
    engine::Ref<MonoRoleController> rider = car->gameObject()->GetComponent<MonoRoleController>();
    if (rider) rider->SetDrive();
    // Made kinematic so that physics doesn't pull against the tweens that now move the vehicle.
    if (auto* body = car->gameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    engine::Transform& transform = *car->transform();
    // The rider keeps the driving pose during the move and turns idle on arrival. It is held
    // through a Ref and tested again, because the vehicle may be gone 1.5 seconds later.
    engine::DOMove(transform, slot->position(), 1.5f).SetEase(engine::Ease::OutCubic).OnComplete([rider] {
        if (rider) rider->SetIdle();
    });
    // Same duration and easing as the move, so position and heading settle together.
    engine::DORotateQuaternion(transform, slot->rotation(), 1.5f).SetEase(engine::Ease::OutCubic);
}

void GameManager::MakeEndCamera() {
    MonoLevelConst* level = monoLevelConst();
    // An existing end camera is kept, so a second call changes nothing until DestroyEndCamera has
    // run.
    if (!level || cm_end) return;
    cm_end = engine::GameObject::Create("cm_gameEnd", InGameObjsRoot->transform());
    // A viewpoint placed in the level wins; the computed one below is for levels without it.
    if (level->endCamPoint) {
        cm_end->transform()->SetPositionAndRotation(level->endCamPoint->position(), level->endCamPoint->rotation());
        return;
    }
    // The aim below uses slots 2 and 3, so fewer than four slots leave the new camera object at
    // its initial pose.
    if (level->endPosList.size() < 4 || !level->endPosList[0]) return;
    engine::Transform* podium = level->endPosList[0]->parent();
    if (!podium) return;
    // Placed relative to the podium's own axes, 12.09 units up and 41.48 against its forward
    // direction, so it follows the way the podium is turned.
    cm_end->transform()->SetPosition(podium->position() + podium->up() * 12.09f - podium->forward() * 41.48f);
    tempAimForEndGame = engine::GameObject::Create("temp_aim");
    // Aims halfway between the two slots: x positions of 2 and 6 give 4.
    tempAimForEndGame->transform()->SetPosition((level->endPosList[2]->position() + level->endPosList[3]->position()) * 0.5f);
    cm_end->transform()->LookAt(tempAimForEndGame->transform()->position());
}

void GameManager::DestroyEndCamera() {
    if (cm_end) engine::Object::Destroy(cm_end);
    // Clearing the reference lets MakeEndCamera build a new one for the next race.
    cm_end = nullptr;
}

// Reports the result, stages the podium, sends the task events, then saves and pays. The view
// opens last, on a delay.
void GameManager::OnNormalResult(int rank) {
    // Without route data the distance counts as zero, so the task event is still sent.
    const float levelLength = MyCarAIManager::Instance()->aiLevelStruct ? MyCarAIManager::Instance()->aiLevelStruct->totalLength : 0;
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::level,
        {"level_id", currentUploadLevelID, "level_name", currentLevelStandardName, "level_type", currentUploadLevelType,
         "level_state", "胜利", "level_time", LevelTime(levelBeginTime), "level_rank", rank});
    PlacePlayerOnPodium(rank);
    MakeEndCamera();
    EventCenter::SendEvent(this, EventCode::Task_DriveMeters, levelLength);
    EventCenter::SendEvent(this, EventCode::Task_FinishLevel);
    if (rank == 1) EventCenter::SendEvent(this, EventCode::Task_WinRankOne);
    const RewardInfo& row = SO_NormalLevel::Instance()->GetRewardInfo(rank);
    // Filled before AddAndSaveLevel raises the count, so the screen names the level just finished:
    // 12 is shown while the save moves on to 13. The pass progress is zero when payment is closed.
    lastResult = {levelSave.levelCount, rank, row.GoldReward, IsClosePay() ? 0 : row.PassExp};
    AddAndSaveLevel();
    // Paid with the level save, so leaving before the result screen has counted it loses nothing; the
    // screen only shows the gain.
    ItemManager::Instance()->AddGold(lastResult.gold, true, "关卡");
    // The data is copied into the action, so a later change to lastResult doesn't reach this
    // screen. The 2.5 seconds leave room for the 1.5 second podium move.
    MonoAssist::Instance()->AddOneTimeAction(2.5f, [data = lastResult] {
        ViewOpenCommand::Create(ViewCode::Result, data).SetCloseLast(true).Execute();
    });
}

void GameManager::OnBossResult(int rank) {
    PlacePlayerOnPodium(rank);
    const float time = LevelTime(levelBeginTime);
    auto* upload = MyUploadManager::Instance();
    // Anything but first place is a loss: it is reported and the losing view opens at once, with
    // no task events and no end camera.
    if (rank != 1) {
        upload->DoEventMultipleTlm(UploadEventTlmEnum::level,
                                   {"level_id", currentUploadLevelID, "level_name", currentLevelStandardName, "level_type",
                                    currentUploadLevelType, "level_state", "失败", "level_rank", rank, "level_time", time});
        ViewOpenCommand::Create(ViewCode::BossLevelLose, {}).SetCloseLast(true).Execute();
        return;
    }
    upload->DoEventMultipleTlm(UploadEventTlmEnum::level,
                               {"level_id", currentUploadLevelID, "level_name", currentLevelStandardName, "level_type",
                                currentUploadLevelType, "level_state", "胜利", "level_time", time, "level_rank", rank});
    const float levelLength = MyCarAIManager::Instance()->aiLevelStruct ? MyCarAIManager::Instance()->aiLevelStruct->totalLength : 0;
    // A boss win counts the distance twice: a 1500 unit route adds 3000.
    EventCenter::SendEvent(this, EventCode::Task_DriveMeters, 2 * levelLength);
    EventCenter::SendEvent(this, EventCode::Task_WinRankOne);
    EventCenter::SendEvent(this, EventCode::Task_FinishLevel);
    EventCenter::SendEvent(this, EventCode::Task_DefaultBoss);
    MakeEndCamera();
    // The delay equals the podium move, so the view opens about when the vehicle arrives.
    MonoAssist::Instance()->AddOneTimeAction(1.5f, [] { ViewOpenCommand::Create(ViewCode::BossLevelWin, {}).SetCloseLast(true).Execute(); });
}

// Levels are first played in order. Once the count passes the length of the order, they are drawn
// at random without repeats until the cycle is used up.
void GameManager::AddAndSaveLevel() {
    ++levelSave.levelCount;
    // This step stands unless a branch below replaces it. It may run past the end of the order,
    // since ChosenLevelIndex wraps it.
    ++levelSave.LevelIndex;
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    // With a save in place the total already includes the level just finished. An unlock at 5
    // therefore fires when the total reads 6, after five levels are done.
    if (auto it = unlock.find(ModuleUnlockByLevelEnum::ResultCarUpGrade); it != unlock.end() && totalLevelCount() == it->second + 1)
        EventCenter::SendEvent(this, EventCode::Garage_Unlock);
    const std::vector<LevelInfo>& order = SO_NormalLevel::Instance()->CurrentOrderLevel();
    const int count = static_cast<int>(order.size());
    // Levels whose names start with E are left out of the random cycle but still have their turn
    // in the ordered run.
    auto qualifies = [](const LevelInfo& level) { return level.UniqueName.empty() || level.UniqueName[0] != 'E'; };
    // The number of levels in the random cycle; a used list of this length means the cycle is
    // complete.
    int names = 0;
    for (const LevelInfo& level : order) names += qualifies(level);
    // Gives the first index with the name, so duplicates resolve to the earliest one.
    auto indexOf = [&](const std::string& name) {
        for (int i = 0; i < count; ++i)
            if (order[static_cast<std::size_t>(i)].UniqueName == name) return i;
        return 0;
    };
    // Needs beenUsedLevel to hold a list, because it is dereferenced without a test; both callers
    // make sure of that first.
    auto draw = [&](const std::string& last) {
        std::vector<int> candidates;
        for (int i = 0; i < count; ++i) {
            const LevelInfo& level = order[static_cast<std::size_t>(i)];
            const auto& used = *levelSave.beenUsedLevel;
            if (qualifies(level) && level.UniqueName != last && std::find(used.begin(), used.end(), level.UniqueName) == used.end())
                candidates.push_back(i);
        }
        // Every level was used or is the last one: the cycle starts again from all of them.
        if (candidates.empty())
            for (int i = 0; i < count; ++i)
                if (qualifies(order[static_cast<std::size_t>(i)])) candidates.push_back(i);
        // With no level fit for the cycle, LevelIndex keeps its plain step from above.
        if (candidates.empty()) return;
        // The clamp keeps a replaced randomIndex from indexing outside the candidates.
        const int pick = candidates[static_cast<std::size_t>(std::clamp(randomIndex(static_cast<int>(candidates.size())), 0,
                                                                       static_cast<int>(candidates.size()) - 1))];
        const std::string& name = order[static_cast<std::size_t>(pick)].UniqueName;
        // Used levels are stored by name, so the record still holds if the order is rearranged.
        levelSave.beenUsedLevel->push_back(name);
        levelSave.LevelIndex = indexOf(name);
    };
    // The order has grown since the last save, say from 30 to 35. The random cycle is dropped and
    // the ordered run resumes at lastMaxLevelIndex.
    if (levelSave.currentMaxLevelCount < count) {
        levelSave.beenUsedLevel.reset();
        levelSave.currentMaxLevelCount = count;
        levelSave.LevelIndex = levelSave.lastMaxLevelIndex;
    } else if (levelSave.levelCount == levelSave.currentMaxLevelCount + 1) {
        levelSave.beenUsedLevel.emplace();
        draw("");
    } else if (levelSave.levelCount > levelSave.currentMaxLevelCount + 1) {
        // A save may arrive here without a list, and both the size test and draw need one.
        if (!levelSave.beenUsedLevel) levelSave.beenUsedLevel.emplace();
        std::string last;
        if (static_cast<int>(levelSave.beenUsedLevel->size()) == names && names > 0) {
            // Copied before clear(), which would leave a reference dangling. If A, B, C and D are
            // used up with D last, the next draw picks from A, B and C, so D isn't played twice in
            // a row.
            last = levelSave.beenUsedLevel->back();
            levelSave.beenUsedLevel->clear();
        }
        draw(last);
    }
    // Written once, after the count, index and used list have all been settled, so the stored
    // values belong together.
    SaveLevel();
}
