/*
 * Takes a race level from choice to a populated scene. Init creates the three scene roots,
 * subscribes to the events and reads the save, so it has to run before a load. RealLoadNextLevel
 * picks a level and its variant, LoadLevel awaits the template, and OnLoadLevelFinish checks it,
 * instantiates it and schedules the racers on delayed actions. Failures along that path end in
 * RefuseLevel, which releases the handle and opens the main view. CurrentCarList ties the steps
 * together: slot 0 holds the player, the later slots the opponents.
 */
#include "game/race/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Addressables.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/race/BossManager.h"
#include "game/race/levels/LevelTemplateCheck.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/sdk/services/MyUploadManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/CarForSelect.h"
#include "game/vehicle/visuals/MonoMotorGestureController.h"
#include "game/world/ai/MyCarAIManager.h"

namespace {

int DayOfYear() { return engine::DateTime::Now().DayOfYear(); }

// Scales, rounds and scales back: 3.14159 with 2 decimals becomes 314.159, then 314, then 3.14.
// nearbyint follows the current rounding mode, which by default sends exact halves to the even
// neighbour.
float Round(float value, int decimals) {
    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    return std::nearbyint(value * scale) / scale;
}

}  // namespace

void GameManager::Init() {
    CreateRoots();
    // Adapts a handler that needs just the arguments to the listener signature, dropping the
    // sender, and registers it under this manager. The cast is there because AddListener takes a
    // non-const event.
    auto on = [this](const Event& event, std::function<void(const KTEventArgs&)> handler) {
        EventCenter::AddListener(const_cast<Event&>(event),
                                 {this, [handler](const std::any&, const KTEventArgs& args) { handler(args); }});
    };
    on(EventCode::Game_PlayerArriveFinishArea, [this](const KTEventArgs&) { OnPlayerArriveFinishArea(); });
    on(EventCode::Asset_ReleaseCurrentLevel, [this](const KTEventArgs&) { OnReleaseCurrentLevel(); });
    on(EventCode::Game_LevelDynamicBuildFinish, [this](const KTEventArgs&) { CheckLevelLoadFinishCount(); });
    on(EventCode::Game_LevelBegin, [this](const KTEventArgs&) {
        // CreatePlayerCar switches this collider off while the level is being set up; the start of
        // the race is what turns it on again.
        if (!CurrentCarList.empty() && CurrentCarList[0]) CurrentCarList[0]->isCarColliderEnable = true;
    });
    on(EventCode::Game_PlayViewHitEffect, [](const KTEventArgs&) {
        if (BikeControl* control = BikeControlManager::I()->bikeControl.get())
            if (auto* car = control->gameObject()->GetComponent<CarForSelect>()) car->SetFireEffect(true);
    });
    // An opponent's fall: its vehicle root is the payload; the player's requests are the respawn manager's.
    on(EventCode::Game_CarRequestRespawn, [](const KTEventArgs& args) {
        // TryGet yields null when the payload is of another type, and such an event is ignored.
        if (auto* const* car = args.TryGet<CarForSelect*>()) MyCarAIManager::Instance()->CheckCarDie(*car);
    });
    // The request is just remembered. RealLoadNextLevel acts on it, so the quality change falls
    // into a loading phase instead of the middle of a race.
    on(EventCode::Performance_ReduceFPSLevel, [this](const KTEventArgs&) { isNeedToReduceFpsLevelInLoading = true; });
    LoadSave();
    // The delegate reads the member at call time, so later writes to loadingProgress show up
    // without another assignment.
    levelLoadingData.loadingProcessDelegate = [this] { return loadingProgress; };
    // A generator assigned before Init is kept, which lets a test make the draws repeatable.
    if (!randomIndex) {
        randomIndex = [](int count) {
            std::mt19937 rng(static_cast<unsigned>(engine::DateTime::Now().Millisecond()));
            // Both bounds are inclusive, hence count - 1. The count must be at least 1; for 2 the
            // result is 0 or 1.
            return std::uniform_int_distribution<int>(0, count - 1)(rng);
        };
    }
}

void GameManager::LoadSave() {
    LevelSave none;
    // A count of zero marks the fallback value, so a missing save can be told from a stored one by
    // the test below.
    none.levelCount = 0;
    levelSave = TotalExtend::GetEncryptedJson<LevelSave>(ConstSaveKey::CURRENT_LEVEL_KEY, none);
    hasSave_ = levelSave.levelCount > 0;
    if (hasSave_) {
        // True while today is the day stored by the branch below. The default of -1 matches no
        // day, because days of the year start at 1.
        isDayOneOldUser = engine::EncryptedPrefs::GetInt(DAY_ONE_OLD_USER_KEY, -1) == DayOfYear();
        return;
    }
    // Without a save, today is recorded and a default save is built in memory. It isn't written
    // here and hasSave_ stays false, so a restart before the first SaveLevel comes through this
    // branch again.
    engine::EncryptedPrefs::SetInt(DAY_ONE_OLD_USER_KEY, DayOfYear());
    levelSave = LevelSave();
    // The present length of the order is the baseline against which AddAndSaveLevel later notices
    // that levels were added.
    levelSave.currentMaxLevelCount = static_cast<int>(SO_NormalLevel::Instance()->CurrentOrderLevel().size());
}

void GameManager::SaveLevel() {
    TotalExtend::SetEncryptedJson(ConstSaveKey::CURRENT_LEVEL_KEY, levelSave);
    // From here on levelCount() and totalLevelCount() read the save instead of their no-save
    // values.
    hasSave_ = true;
}

int GameManager::totalLevelCount() const {
    // Without a save this counts one normal level, whereas levelCount() gives 0. A saved count of
    // 5 with boss round 2 gives 7.
    return (hasSave_ ? levelSave.levelCount : 1) + BossManager::Instance()->bossRound;
}

int GameManager::ChosenLevelIndex() const {
    // A save made against a longer or reordered remote order must not index past this order.
    const int count = static_cast<int>(SO_NormalLevel::Instance()->CurrentOrderLevel().size());
    // RealLoadNextLevel turns -1 into a refusal; returning early also avoids a modulo by zero.
    if (count == 0) return -1;
    // The remainder keeps the sign of a negative index, so count is added before the second
    // modulo: with 10 levels, 12 becomes 2 and -1 becomes 9.
    return ((levelSave.LevelIndex % count) + count) % count;
}

const AiArray* GameManager::RosterRow() const {
    const auto& rows = SO_NormalLevel::Instance()->aiList;
    if (rows.empty()) return nullptr;
    // Levels count from 1 and rows from 0, and the last row serves the levels beyond the table.
    // With 30 rows, counts 0 and 1 give row 0, 12 gives row 11 and 45 gives row 29. The row
    // follows levelCount(), not LevelIndex, so it keeps advancing when levels are drawn at random.
    const int row = std::clamp(std::min(static_cast<int>(rows.size()), std::max(levelCount(), 1)) - 1, 0,
                               static_cast<int>(rows.size()) - 1);
    return &rows[static_cast<std::size_t>(row)];
}

MonoLevelConst* GameManager::monoLevelConst() {
    // Looked up on first use and cached. The result is null while there is no level or it lacks
    // the component, so callers test it or rely on a checked template.
    if (!monoLevelConst_ && LevelRoot) monoLevelConst_ = LevelRoot->GetComponent<MonoLevelConst>();
    return monoLevelConst_.get();
}

void GameManager::RealLoadNextLevel() {
    engine::Log::Info("GameManager: loading the next level");
    loadingProgress = 0;
    MyUploadManager::Instance()->SetUserProperty({"level_expend", totalLevelCount()});
    BossManager* boss = BossManager::Instance();
    const LevelInfo* level = nullptr;
    int carCount = 0;
    if (boss->isOpenBossLevel) {
        const auto& list = SO_AboutBoss::Instance()->bossLevelList;
        // Boss rounds wrap around the list: round 7 with 5 bosses takes entry 2.
        if (!list.empty()) level = &list[static_cast<std::size_t>(boss->bossRound) % list.size()];
        // The player in slot 0 and the boss in slot 1.
        carCount = 2;
        // The offset keeps the two kinds of level apart in the reports: boss round 3 is 20003,
        // normal level 12 is 10012.
        currentUploadLevelID = 20000 + boss->bossRound;
        currentUploadLevelType = 2;
    } else {
        const int index = ChosenLevelIndex();
        if (index >= 0) level = &SO_NormalLevel::Instance()->CurrentOrderLevel()[static_cast<std::size_t>(index)];
        const AiArray* roster = RosterRow();
        // One slot more than the roster for the player; with no roster the player races alone.
        carCount = (roster ? roster->Length() : 0) + 1;
        currentUploadLevelID = 10000 + levelSave.levelCount;
        currentUploadLevelType = 1;
    }
    if (!level) {
        RefuseLevel(boss->isOpenBossLevel ? "boss" : "normal", "the level list is empty");
        return;
    }
    currentLevelStandardName = level->UniqueName;
    // No variant for this tier: the lowest tier's will do.
    const PerformanceLinkedLevelInfo* variant = level->GetCurrentInfo();
    if (!variant) variant = level->GetInfo(FpsLevel::Best);
    if (!variant || variant->AAReference.RuntimeKey().empty()) {
        RefuseLevel(level->UniqueName, "no variant for the device tier");
        return;
    }
    lastAssetReference = variant->AAReference;
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::level, {"level_loading", "开始", "level_id", currentUploadLevelID, "level_name",
                                    currentLevelStandardName, "level_type", currentUploadLevelType});
    if (isNeedToReduceFpsLevelInLoading) {
        PerformanceTool::ReduceQuality();
        // Cleared so that one request lowers the quality once.
        isNeedToReduceFpsLevelInLoading = false;
    }
    // The task isn't awaited here. This method returns while the template loads, and the outcome
    // arrives through OnLoadLevelFinish or RefuseLevel.
    LoadLevel(lastAssetReference, level->UniqueName, carCount);
}

// The parameters are taken by value because the coroutine goes on after the caller's variables are
// gone.
engine::Task<> GameManager::LoadLevel(engine::AssetReference reference, std::string name, int carCount) {
    const float started = engine::Time::realtimeSinceStartup();
    lastAO = levelLoader ? levelLoader(reference) : engine::Addressables::LoadAssetAsync<engine::GameObject>(reference);
    // The wait uses its own copy of the handle, while the member stays available for RefuseLevel
    // to release.
    auto handle = lastAO;
    co_await handle.operation()->Done();
    if (handle.Status() != engine::AsyncOperationStatus::Succeeded || !handle.Result()) {
        RefuseLevel(name, "its template did not load");
        co_return;
    }
    MyUploadManager::Instance()->DoEventMultipleTlm(
        UploadEventTlmEnum::level,
        {"level_loading", "结束", "level_id", currentUploadLevelID, "level_name", currentLevelStandardName,
         "level_type", currentUploadLevelType, "loading_time", Round(engine::Time::realtimeSinceStartup() - started, 2)});
    OnLoadLevelFinish(handle.Result(), carCount);
}

void GameManager::RefuseLevel(const std::string& levelName, const std::string& fault) {
    engine::Log::ErrorF("Level \"{0}\" refused: {1}", levelName, fault);
    if (lastAO.IsValid()) engine::Addressables::Release(lastAO);
    // Resetting the handle keeps a second refusal from releasing the same load again.
    lastAO = {};
    ViewOpenCommand::Create(ViewCode::Main, {}).SetCloseLast(true).Execute();
}

void GameManager::OnLoadLevelFinish(engine::GameObject* level, int carCount) {
    // The check works on the template, so a refused level leaves no instance behind and LevelRoot
    // unchanged.
    const std::string fault = LevelTemplateCheck::Check(*level, carCount, currentUploadLevelType == 2);
    if (!fault.empty()) {
        RefuseLevel(currentLevelStandardName, fault);
        return;
    }
    // Reset before the racers are scheduled, since CheckLevelLoadFinishCount counts from here.
    levelLoadComponentCount = 0;
    loadingProgress = 0.3f;
    LevelRoot = engine::Object::Instantiate(*level, InGameObjsRoot->transform());
    LevelRoot->name = level->name;
    LevelRoot->SetActive(true);
    // Drops the component cached from the previous level, so the next lookup goes to the new
    // LevelRoot.
    monoLevelConst_ = nullptr;
    if (isFirstUploadAppLoading) {
        isFirstUploadAppLoading = false;
        MyUploadManager::Instance()->DoEventMultipleTlm(
            UploadEventTlmEnum::startAPP_loading,
            {"view_state", "尾帧", "loading_time", Round(engine::Time::realtimeSinceStartup(), 1)});
    }
    EventCenter::SendEvent(this, EventCode::Game_LevelLoadFinish, LevelRoot.get());
    // The slots must exist before spawning: SetCurrentCar indexes slot 0 directly and CreateAICar
    // stops at the list's size.
    CurrentCarList.assign(static_cast<std::size_t>(carCount), nullptr);
    // The player goes first, the opponents 0.05 seconds later. CreatePlayerCar sets the progress
    // to 0.6 outright while the normal opponents add to it, so the reverse order would make the
    // bar jump back.
    MonoAssist::Instance()->AddOneTimeAction(0, [this] {
        CreatePlayerCar(nullptr);
        if (CurrentCarList[0]) EventCenter::SendEvent(this, EventCode::Game_PlayerCarRegister, CurrentCarList[0]->bikeControl());
    });
    MonoAssist::Instance()->AddOneTimeAction(0.05f, [this] {
        CreateAICar();
        for (const auto& car : CurrentCarList) {
            // A slot stays null when its opponent had no configuration row.
            if (!car) continue;
            if (auto* gesture = car->GetComponent<MonoMotorGestureController>()) gesture->Init();
        }
        CheckLevelLoadFinishCount();
    });
}

void GameManager::CheckLevelLoadFinishCount() {
    // Two reports are needed, one from the racers' delayed action and one from
    // Game_LevelDynamicBuildFinish, in either order. The first raises the count to 1 and does
    // nothing more; the second hands over to the boss check.
    if (++levelLoadComponentCount > 1) BossManager::Instance()->CheckIsBossLevel();
}

void GameManager::CreateRoots() {
    InGameObjsRoot = engine::GameObject::Create("InGameObjsRoot");
    SelectCarObjsRoot = engine::GameObject::Create("SelectCarObjsRoot");
    GarageObjsRoot = engine::GameObject::Create("GarageObjsRoot");
    for (auto* root : {InGameObjsRoot.get(), SelectCarObjsRoot.get(), GarageObjsRoot.get()})
        engine::Object::DontDestroyOnLoad(root);
}

void GameManager::GetRootState(bool& inGame, bool& select, bool& garage) const {
    inGame = InGameObjsRoot && InGameObjsRoot->activeInHierarchy();
    select = SelectCarObjsRoot && SelectCarObjsRoot->activeInHierarchy();
    garage = GarageObjsRoot && GarageObjsRoot->activeInHierarchy();
}

// If several flags are true, the lighting follows the race first, then the selection, then the
// garage. With none set it is left as it was.
void GameManager::SetRootState(bool inGame, bool select, bool garage) {
    BossManager* boss = BossManager::Instance();
    // Read before SetActive, because both camera moves depend on whether the race root really
    // changes state.
    const bool wasActive = InGameObjsRoot->activeSelf();
    engine::VirtualCamera* bossCam = boss->bossCam.get();
    // A child of a hidden root would be hidden with it, so the boss camera is detached first,
    // keeping its world pose, and attached again when the root returns.
    if (wasActive && !inGame && boss->isOpenBossLevel && bossCam) bossCam->transform()->SetParent(nullptr, true);
    InGameObjsRoot->SetActive(inGame);
    if (inGame && !wasActive && boss->isOpenBossLevel && bossCam) bossCam->transform()->SetParent(InGameObjsRoot->transform(), true);
    SelectCarObjsRoot->SetActive(select);
    GarageObjsRoot->SetActive(garage);
    engine::RenderSettings& settings = engine::RenderSettings::current();
    if (inGame) {
        if (MonoLevelConst* level = monoLevelConst()) {
            settings.ambientMode = level->ambientMode;
            settings.ambientLight = level->colorHDR;
            settings.ambientIntensity = level->ambientIntensity;
        }
        if (hasLastSkyBox) lastSkyBox.Apply();
    } else if (select) {
        settings.ambientMode = engine::AmbientMode::Flat;
        settings.ambientLight = {0.877f, 0.877f, 0.877f, 1};
        settings.ambientIntensity = 1;
    } else if (garage) {
        settings.ambientMode = engine::AmbientMode::Flat;
        settings.ambientLight = {0.212f, 0.227f, 0.259f, 1};
        settings.ambientIntensity = 1;
    }
}
