// The opponents' own work in one physics step, five of them behind the player on a level's route: each
// driver's step (strategy, watchdogs, progress, steering, the paced ray checks, the push), then the ranking of
// every racer and its broadcast. Microseconds per physics step, at the Low tier (rays every fourth step) and
// the Best tier (rays every step).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/InputManager.h"
#include "game/world/ai/MyCarAIManager.h"
#include "support/Opponents.h"
#include "support/RaceScene.h"

namespace {

using engine::Vector3;

constexpr int kRestartEvery = 1500;  // steps (30 s), so the racers stay on the 5 km route

struct Race {
    std::vector<engine::GameObject*> cars;
    std::vector<Vector3> starts;
    MyCarAIManager* manager = nullptr;

    explicit Race(FpsLevel tier) {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Settings::Set("content-dir", SR_CONTENT_DIR);
        engine::Addressables::Initialize();
        RaceScene::DefineGameLayers();
        PerformanceTool::currentFpsLevel = tier;
        BikeControlManager::I()->Init();
        InputManager::Instance()->Init();
        manager = MyCarAIManager::Instance();
        manager->Init();
        engine::Runtime::Step(engine::Time::fixedDeltaTime());
        // Stepped by hand below, so only its work is timed.
        MonoAssist::Instance()->EventFixedUpdate.Remove({manager, &MyCarAIManager::OnFixedUpdate});
        engine::GameObject* level = RaceScene::Route({{0, 0, 0}, {0, 0, 2500}, {0, 0, 5000}}, {-6, 6});
        EventCenter::SendEvent(nullptr, EventCode::Game_LevelLoadFinish, level);
        const int ids[] = {2000001, 2000002, 2000003, 2000004, 2000005, 2000006};
        for (int i = 0; i < 6; ++i) {
            const Vector3 start{-4.5f + 3.0f * (i % 4), 0.3f, 10.0f + 8.0f * (i / 4) + 2.0f * i};
            engine::GameObject* car = RaceScene::Vehicle("car_" + std::to_string(ids[i]), start);
            car->GetComponent<CarForSelect>()->InitByConfig(RaceScene::Record(ids[i]), i == 0, false);
            if (i == 0) {
                EventCenter::SendEvent(nullptr, EventCode::Game_PlayerCarRegister, car->GetComponent<BikeControl>());
            } else {
                BindOpponent(*car->GetComponent<CarForSelect>(), 100 + i, ids[i], i);
            }
            cars.push_back(car);
            starts.push_back(start);
        }
        EventCenter::SendEvent(nullptr, EventCode::Game_LevelBegin);
        InputManager::Instance()->SetHandThrottleInput(true);
    }
    ~Race() { engine::Runtime::Reset(); }

    void Step() {
        manager->OnFixedUpdate();
        engine::Runtime::Step(engine::Time::fixedDeltaTime());
    }

    void Restart() { RaceScene::PutBack(cars, starts); }
};

void BM_FiveOpponentsStep(benchmark::State& state) {
    Race race(static_cast<FpsLevel>(state.range(0)));
    for (int i = 0; i < 100; ++i) race.Step();  // rolling
    int steps = 0;
    for (auto _ : state) {
        race.manager->OnFixedUpdate();
        state.PauseTiming();
        engine::Runtime::Step(engine::Time::fixedDeltaTime());
        if (++steps % kRestartEvery == 0) race.Restart();
        state.ResumeTiming();
    }
    state.counters["opponents"] = static_cast<double>(race.manager->aiCarDic.size());
}
BENCHMARK(BM_FiveOpponentsStep)
    ->Arg(static_cast<int>(FpsLevel::Low))
    ->Arg(static_cast<int>(FpsLevel::Best))
    ->ArgName("tier")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
