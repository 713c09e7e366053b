// The level's collider culling on the longest committed level with six racers moving along its route: one
// refresh (every managed collider against every racer), and the cost per physics step at each device tier,
// where the refresh runs every 6th (Low) to every 3rd (Best) step. Microseconds per step.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/world/level/MonoDynamicColliderForLevel.h"
#include "support/LevelRace.h"
#include "support/RaceScene.h"

namespace {

struct Race {
    explicit Race(FpsLevel tier) {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Settings::Set("content-dir", SR_CONTENT_DIR);
        PerformanceTool::currentFpsLevel = tier;
        RaceScene::DefineGameLayers();
        const std::string level = LevelRace::Longest();
        race = std::make_unique<LevelRace>(level, LevelRace::LapsOf(level));
        culling = race->root->GetComponent<MonoDynamicColliderForLevel>();
        engine::Runtime::Step(engine::Time::fixedDeltaTime());  // the culling starts
    }
    ~Race() {
        race.reset();
        engine::Runtime::Reset();
    }
    // The racers moved on every 16th step (16 steps further), so placing them weighs little in the timing;
    // round the route again once they have all finished.
    void Advance() {
        if (++step % 16 != 0) return;
        t += 16 * engine::Time::fixedDeltaTime();
        if (!race->Place(t)) t = 0;
    }
    std::unique_ptr<LevelRace> race;
    MonoDynamicColliderForLevel* culling = nullptr;
    double t = 0;
    int step = 0;
};

void BM_CullingRefresh(benchmark::State& state) {
    Race race(FpsLevel::Best);
    for (auto _ : state) {
        race.Advance();
        race.culling->Refresh();
    }
    state.counters["colliders"] = static_cast<double>(race.culling->DistanceEnableColliderList.size());
    state.counters["racers"] = LevelRace::Racers;
}
BENCHMARK(BM_CullingRefresh)->Unit(benchmark::kMicrosecond);

void BM_CullingPerStep(benchmark::State& state) {
    Race race(static_cast<FpsLevel>(state.range(0)));
    for (auto _ : state) {
        race.Advance();
        race.culling->FixedUpdate();
    }
    state.counters["every_steps"] = race.culling->FrameGap() + 1;
}
BENCHMARK(BM_CullingPerStep)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
