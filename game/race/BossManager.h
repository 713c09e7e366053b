#pragma once

#include "engine/anim/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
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
    engine::Ref<engine::Animator> umpire;
    engine::Ref<engine::VirtualCamera> bossCam;

    void Init() override;
    void Save() const;

    // Adds cups; the fourth opens the boss level and gives the round, else -1.
    int AddBossProcess(int process);
    void NextBoss();
    int bossIndex() const;
    const BossConfig* GetBossConfig() const;
    const BossConfig* GetBossConfigByRound(int round) const;
    const BossRewardInfo* GetRewardInfo(int index) const;

    // Both readiness signals came: the home screen over the waiting level; in a boss level first the umpire
    // and the boss camera, and once per opened boss its introduction.
    engine::Task<> CheckIsBossLevel();
    // The player's first hold: a normal level begins at once, a boss level after the umpire's count-down.
    engine::Task<> CallBegin();

    // Milliseconds between the count-down's steps; seconds of the umpire's "start" clip after the last.
    static constexpr int CountStepMs = 1000;
    static constexpr float StartClipAfterCount = 4;

private:
    engine::Task<> SendOpenViewMain();
    engine::Task<> PlayBossIntro(engine::Vector3 spot);
    // The umpire's "start" clip length in seconds, 0 without it.
    float StartClipLength() const;
};
