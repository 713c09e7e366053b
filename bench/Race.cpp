// One whole race of the real game, headless with the null renderer: the first scene starts, the level with
// the player and five opponents loads, the autoplay finger presses the touch pad and rides to the finish,
// with three NOS charges to spend on the way.
// Reports race seconds simulated per CPU second of the race itself (start-up and loading not counted) and
// the process's peak memory.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/play/AutoplayFinger.h"
#include "game/race/GameManager.h"
#include "game/race/levels/LevelSave.h"
#include "game/race/progress/MonoPlayerCarLevelProgress.h"
#include "game/shop/ItemManager.h"
#include "game/startup/GameStartup.h"
#include "game/world/ai/MyCarAIManager.h"
#include "support/HeadlessGame.h"

namespace {

// The first level whose roster has five opponents.
constexpr int kLevel = 7;
constexpr int kNos = 3;
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kGiveUpSeconds = 600;  // of game time: a race that never ends fails the benchmark

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct RaceClock {
    bool begun = false, finished = false;
    double beginGame = 0, beginCpu = 0, endGame = 0, endCpu = 0;
    int racers = 0;
    int place = 0;  // the player's
    int nosLeft = 0;
};

void BM_WholeRace(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);  // nobody listens
    const auto dataDir = std::filesystem::temp_directory_path() / ("stunt-race-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        PrepareHeadlessGame(dataDir, kFrameTime);

        LevelSave save;
        save.levelCount = kLevel;
        save.LevelIndex = kLevel - 1;
        TotalExtend::SetEncryptedJson(ConstSaveKey::CURRENT_LEVEL_KEY, save);

        RaceClock clock;
        EventCenter::AddListener(EventCode::Game_LevelBegin, {&clock, [&clock](const std::any&, const KTEventArgs&) {
            clock.begun = true;
            clock.racers = static_cast<int>(GameManager::Instance()->CurrentCarList.size());
            clock.beginGame = engine::Time::timeAsDouble();
            clock.beginCpu = CpuSeconds();
            ItemManager::Instance()->AddNOS(kNos, false, "");
        }});
        EventCenter::AddListener(EventCode::Game_PlayerArriveFinishArea,
                                 {&clock, [&clock](const std::any&, const KTEventArgs&) {
            if (!clock.begun || clock.finished) return;
            clock.finished = true;
            clock.endGame = engine::Time::timeAsDouble();
            clock.endCpu = CpuSeconds();
            if (const auto* progress = MyCarAIManager::Instance()->playerProgress.get()) clock.place = progress->Rank();
            clock.nosLeft = ItemManager::Instance()->NOS;
        }});
        GameStartup::PrepareFirstScene();
        engine::SceneManager::LoadScene("Main");
        AutoplayFinger::Install();
        while (!clock.finished && engine::Time::timeAsDouble() < kGiveUpSeconds) engine::Runtime::Step();
        engine::Runtime::Shutdown();

        if (!clock.finished) {
            state.SkipWithError(clock.begun ? "the race did not finish" : "the race did not begin");
            break;
        }
        const double raceSeconds = clock.endGame - clock.beginGame;
        const double cpuSeconds = clock.endCpu - clock.beginCpu;
        state.SetIterationTime(cpuSeconds);
        state.counters["race_s"] = raceSeconds;
        state.counters["race_s_per_cpu_s"] = raceSeconds / cpuSeconds;
        state.counters["racers"] = clock.racers;
        state.counters["place"] = clock.place;
        state.counters["nos_used"] = kNos - clock.nosLeft;
    }
    state.counters["peak_MB"] = PeakMemoryMB();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_WholeRace)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
BENCHMARK_MAIN();
