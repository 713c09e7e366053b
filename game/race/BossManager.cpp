#include "game/race/BossManager.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/sound/SoundManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"

void BossManager::Init() {
    bossRound = engine::EncryptedPrefs::GetInt(BOSS_ROUND_KEY, 0);
    bossProcess = engine::EncryptedPrefs::GetInt(BOSS_PROCESS_KEY, 0);
    isOpenBossLevel = engine::PlayerPrefs::GetInt(BOSS_LEVEL_OPEN_KEY, 0) == 1;
    isNeedBossEnterAnimBeforeViewMain = true;
    EventCenter::AddListener(EventCode::Asset_ReleaseCurrentLevel, {this, [this](const std::any&, const KTEventArgs&) {
                                 if (bossCam) engine::Object::Destroy(bossCam);
                                 if (umpire) engine::Object::Destroy(umpire);
                                 bossCam = umpire = nullptr;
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
    // Without the umpire the level still starts, only without its staging.
    if (umpireTemplate && level && level->beginPosList.size() >= 3) {
        const engine::Vector3 spot = (level->beginPosList[1]->position() + level->beginPosList[2]->position()) * 0.5f;
        umpire = engine::Object::Instantiate(*umpireTemplate, spot, engine::Quaternion::Euler(0, 180, 0),
                                             game->InGameObjsRoot->transform());
    } else {
        engine::Log::Warning("Boss level starts without its umpire");
    }
    isNeedBossEnterAnimBeforeViewMain = false;
    co_await SendOpenViewMain();
}

engine::Task<> BossManager::CallBegin() {
    if (isAnimingBLockBegin) co_return;
    isAnimingBLockBegin = true;
    if (!isOpenBossLevel) {
        EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
        SoundManager::Instance()->AudioSwitch("bgm_level", false);
        isAnimingBLockBegin = false;
        co_return;
    }
    ViewOpenCommand::Create(ViewCode::BossCountDown, {}).SetCloseLast(true).Execute();
    co_await engine::Delay(420);
    // "3", "2", "1", then the start.
    SoundManager::Instance()->PlaySoundEffect("countdown");
    co_await engine::Delay(3 * CountStepMs);
    EventCenter::SendEvent(this, EventCode::Game_LevelBegin);
    isAnimingBLockBegin = false;
    SoundManager::Instance()->AudioSwitch("bgm_boss", false);
    co_await engine::Delay(CountStepMs);
    if (umpire) engine::Object::Destroy(umpire);
    ViewOpenCommand::Create(ViewCode::Game, {}).Execute();
}
