// Every committed level raced whole, headless on the fixed step, the autoplay finger riding for the player:
// the opponents of each one finish, none put back again and again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/play/AutoplayFinger.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/race/levels/LevelSave.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/race/route/MonoLevelStructForCar2.h"
#include "game/startup/GameStartup.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/ViewCode.h"
#include "game/vehicle/BikeControl.h"
#include "game/vehicle/CarForSelect.h"
#include "game/world/ai/MyCarAIManager.h"
#include "support/HeadlessGame.h"
#include "support/ScratchFolder.h"

namespace {

// What the race showed of one racer, step by step.
struct Racer {
    bool finished = false;
    double finishedAt = 0;  // race seconds
    int respawns = 0;
    int laps = 0;
    float progress = 0;
    // Longest stretch on one side's wheels: neither on all of them nor flying, as a vehicle leaning on a kerb is;
    // over the race, and of those begun on the level's first stretch.
    double tilted = 0, longestTilted = 0, longestTiltedOnStart = 0;
    bool tiltBegunOnStart = false;

    void Follow(const ILevelProgress& progress, double raceSeconds) {
        if (progress.IsFinish() && !finished) finishedAt = raceSeconds;
        finished = progress.IsFinish();
        laps = progress.LapsNum();
        this->progress = progress.Progress();
    }
    std::string Describe() const {
        return finished ? "finished at " + std::to_string(static_cast<int>(finishedAt)) + " s"
                        : "lap " + std::to_string(laps) + " at " + std::to_string(progress);
    }
};

struct LevelRun {
    std::string level;
    int racers = 0;
    Racer player;
    std::map<std::string, Racer> opponents;
    float startStretch = 0;  // the share of the route its first stretch takes

    std::string Describe() const {
        std::ostringstream out;
        out << level << ": player " << player.Describe() << ";";
        for (const auto& [name, o] : opponents)
            out << " " << name << " " << o.Describe() << " after " << o.respawns << " respawns, " << o.longestTilted
                << " s on one axle at most;";
        return out.str();
    }
};

constexpr double RaceLimit = 300;  // race seconds within which every opponent must have finished

// The level of the save's `levelCount`, or with `bossRound` >= 0 that round's boss level, raced from the first
// scene on. Once the player has finished, its result screen is stopped, so the level stays until the
// opponents are home too.
LevelRun Race(int levelCount, int bossRound = -1) {
    const auto dataDir = ScratchFolder("every-level");
    PrepareHeadlessGame(dataDir, 1.0 / 60);
    LevelSave save;
    save.levelCount = levelCount;
    save.LevelIndex = levelCount - 1;
    TotalExtend::SetEncryptedJson(ConstSaveKey::CURRENT_LEVEL_KEY, save);
    if (bossRound >= 0) {
        engine::EncryptedPrefs::SetInt(BossManager::BOSS_ROUND_KEY, bossRound);
        engine::PlayerPrefs::SetInt(BossManager::BOSS_LEVEL_OPEN_KEY, 1);
    }

    LevelRun run;
    bool begun = false;
    double begin = 0;
    EventCenter::AddListener(EventCode::Game_LevelBegin, {&run, [&](const std::any&, const KTEventArgs&) {
        begun = true;
        begin = engine::Time::timeAsDouble();
        run.level = GameManager::Instance()->currentLevelStandardName;
        run.racers = static_cast<int>(GameManager::Instance()->CurrentCarList.size());
        const auto* level = GameManager::Instance()->LevelRoot->GetComponent<MonoLevelStructForCar2>();
        run.startStretch = level->LevelProgressNodeList.at(0).proportion;
    }});
    GameStartup::PrepareFirstScene();
    engine::SceneManager::LoadScene("Main");
    AutoplayFinger::Install();
    MyCarAIManager* manager = MyCarAIManager::Instance();
    auto allHome = [&] {
        if (manager->aiCarDic.empty()) return false;
        for (const auto& [name, ai] : manager->aiCarDic)
            if (!ai->IsFinish()) return false;
        return true;
    };
    while (engine::Time::timeAsDouble() < (begun ? begin + RaceLimit : 120) && !(begun && allHome())) {
        engine::Runtime::Step();
        if (!begun) continue;
        const double raceSeconds = engine::Time::timeAsDouble() - begin;
        for (const auto& [name, ai] : manager->aiCarDic) {
            Racer& racer = run.opponents[name];
            racer.Follow(*ai, raceSeconds);
            racer.respawns = ai->respawnCount;
            const int wheels = ai->Car()->bikeControl()->GroundedNum();
            if (racer.tilted == 0) racer.tiltBegunOnStart = ai->Progress() < run.startStretch;
            racer.tilted = wheels > 0 && wheels < BikeControl::WheelCount ? racer.tilted + engine::Time::deltaTime() : 0;
            racer.longestTilted = std::max(racer.longestTilted, racer.tilted);
            if (racer.tiltBegunOnStart) racer.longestTiltedOnStart = std::max(racer.longestTiltedOnStart, racer.tilted);
        }
        const MonoPlayerCarLevelProgress* player = manager->playerProgress.get();
        if (player) run.player.Follow(*player, raceSeconds);
        if (player && player->IsFinish())
            for (const auto& view : AbsUIManagerBase::Instance()->viewList)
                if (view && (ViewCode::Same(view->ViewCode_, &ViewCode::Result) ||
                             ViewCode::Same(view->ViewCode_, &ViewCode::BossLevelWin) ||
                             ViewCode::Same(view->ViewCode_, &ViewCode::BossLevelLose)))
                    view->gameObject()->SetActive(false);
    }
    engine::Runtime::Shutdown();
    std::filesystem::remove_all(dataDir);
    return run;
}

// Respawns an opponent may need in a race: a trap or a fall now and then. A loop runs to dozens.
constexpr int RespawnsAtMost = 10;
// Seconds an opponent may spend on one axle, leaning on a kerb or a wall, before it is back on its wheels.
constexpr double TiltedAtMost = 3;
// However it got there, the stuck watchdog puts it back after 3 s (the steps and frames round apart a little).
constexpr double TippedAtMost = 3.1;

TEST(OpponentsEveryLevel, FiveOpponentsFinishEveryNormalLevelWithoutARespawnLoop) {
    for (int level = 1; level <= 8; ++level) {
        const LevelRun run = Race(level);
        SCOPED_TRACE(run.Describe());
        ASSERT_EQ(run.racers, 6) << "level " << level;
        ASSERT_EQ(run.opponents.size(), 5u);
        for (const auto& [name, o] : run.opponents) {
            EXPECT_TRUE(o.finished) << name;
            EXPECT_LE(o.respawns, RespawnsAtMost) << name;
            EXPECT_LT(o.longestTilted, TippedAtMost) << name;
        }
    }
}

// Level 7 starts two opponents side by side with the player right behind them: they dodge it to either side,
// and stay on their wheels instead of running onto the kerbs and leaning on them along the straight.
TEST(OpponentsEveryLevel, OpponentsDodgingThePlayerAtTheStartStayOffTheKerbs) {
    const LevelRun run = Race(7);
    SCOPED_TRACE(run.Describe());
    for (const char* name : {"108_AI", "109_AI"}) {
        ASSERT_TRUE(run.opponents.count(name)) << name;
        EXPECT_LT(run.opponents.at(name).longestTiltedOnStart, TiltedAtMost) << name;
    }
}

// Nothing of one race carries over into the next: the same level raced again in the same process, on the
// same seeds, is the same race to the step.
TEST(OpponentsEveryLevel, ALevelRacedAgainInTheSameProcessIsTheSameRace) {
    const auto Exact = [](const LevelRun& run) {
        std::ostringstream out;
        out.precision(17);
        out << run.player.finishedAt << " " << run.player.progress;
        for (const auto& [name, o] : run.opponents) out << "; " << name << " " << o.finishedAt << " " << o.respawns;
        return out.str();
    };
    const std::string first = Exact(Race(7));
    EXPECT_EQ(first, Exact(Race(7)));
}

TEST(OpponentsEveryLevel, TheBossFinishesBothLapsOfEveryBossLevel) {
    for (int round = 0; round < 2; ++round) {
        const LevelRun run = Race(4, round);
        SCOPED_TRACE(run.Describe());
        ASSERT_EQ(run.level, "boss_0" + std::to_string(round + 1));
        ASSERT_EQ(run.opponents.size(), 1u);
        for (const auto& [name, o] : run.opponents) {
            EXPECT_TRUE(o.finished) << name;
            EXPECT_GE(o.laps, 2) << name << ": two laps, or more when put back on the player's lap";
            EXPECT_LE(o.respawns, RespawnsAtMost) << name;
        }
    }
}

}  // namespace
