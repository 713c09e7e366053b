#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/frame/managers/AbsManager.h"

class BossConfig;
class BossRewardInfo;

// The boss cycle (four cups open the boss level of the round) and the race start.
class BossManager : public AbsManagerSingleton<BossManager> {
public:
    static constexpr const char* BOSS_ROUND_KEY = "BOSS_ROUND_KEY";
    static constexpr const char* BOSS_PROCESS_KEY = "BOSS_PROCESS_KEY";
    static constexpr const char* BOSS_LEVEL_OPEN_KEY = "BOSS_LEVEL_OPEN_KEY";

    bool isOpenBossLevel = false;
    bool isNeedBossEnterAnimBeforeViewMain = true;
    bool isAnimingBLockBegin = false;
    int bossRound = 0;
    int bossProcess = 0;
    engine::Ref<engine::GameObject> umpire;
    engine::Ref<engine::GameObject> bossCam;

    void Init() override;
    void Save() const;

    // Adds cups; the fourth opens the boss level and gives the round, else -1.
    int AddBossProcess(int process);
    void NextBoss();
    int bossIndex() const;
    const BossConfig* GetBossConfig() const;
    const BossConfig* GetBossConfigByRound(int round) const;
    const BossRewardInfo* GetRewardInfo(int index) const;

    // Both readiness signals came: the boss staging, or the home screen over the waiting level.
    engine::Task<> CheckIsBossLevel();
    // The player's first hold: a normal level begins at once, a boss level after its count-down.
    engine::Task<> CallBegin();

    // Milliseconds between the count-down's steps.
    static constexpr int CountStepMs = 1000;

private:
    engine::Task<> SendOpenViewMain();
};
