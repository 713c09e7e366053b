// One physics step of six vehicles driving a level's route: the player's controller with its driving manager
// and touch input, and five opponents' controllers, on the real vehicle templates. Microseconds per step.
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
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/InputManager.h"
#include "support/RaceScene.h"

namespace {

using engine::Vector3;

// Counts measured steps only; the 100 warm-up steps before the loop come on top of the first
// stretch.
constexpr int kRestartEvery = 1500;  // steps (30 s), so the vehicles stay on the 5 km route

// cars and starts run in parallel, one entry per vehicle, and Restart depends on that match.
// drivers holds the opponents alone, so drivers[0] belongs to cars[1].
struct Race {
    engine::GameObject* level = nullptr;
    std::vector<engine::GameObject*> cars;
    std::vector<Vector3> starts;
    std::vector<std::unique_ptr<RaceScene::TestDriver>> drivers;

    Race() {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Settings::Set("content-dir", SR_CONTENT_DIR);
        engine::Addressables::Initialize();
        RaceScene::DefineGameLayers();
        BikeControlManager::I()->Init();
        InputManager::Instance()->Init();
        engine::Runtime::Step(engine::Time::fixedDeltaTime());
        level = RaceScene::Route({{0, 0, 0}, {0, 0, 2500}, {0, 0, 5000}}, {-6, 6});
        EventCenter::SendEvent(nullptr, EventCode::Game_LevelLoadFinish, level);
        const int ids[] = {2000001, 2000002, 2000003, 2000004, 2000005, 2000006};
        for (int i = 0; i < 6; ++i) {
            // Four lanes 3 apart, then a second row: i = 0 to 3 gives x -4.5, -1.5, 1.5, 4.5 at z
            // 10, 12, 14, 16. i = 4 returns to x -4.5 at z 10 + 8 + 8 = 26, 16 behind-to-front
            // from car 0.
            const Vector3 start{-4.5f + 3.0f * (i % 4), 0.2f, 10.0f + 8.0f * (i / 4) + 2.0f * i};
            const std::string key = "car_" + std::to_string(ids[i]);
            engine::GameObject* car = RaceScene::Vehicle(key, start);
            if (i == 0) {
                car->GetComponent<CarForSelect>()->InitByConfig(RaceScene::Record(ids[i]), true, false);
                EventCenter::SendEvent(nullptr, EventCode::Game_PlayerCarRegister, car->GetComponent<BikeControl>());
            } else {
                // The returned driver is owned here and must be kept for as long as its car is
                // stepped.
                drivers.push_back(RaceScene::Opponent(*car, ids[i], *level));
            }
            cars.push_back(car);
            starts.push_back(start);
        }
        // Sent once all six vehicles exist and the player's is registered. The throttle is then
        // set once and the timed loop never touches input.
        EventCenter::SendEvent(nullptr, EventCode::Game_LevelBegin);
        InputManager::Instance()->SetHandThrottleInput(true);
    }
    // The body runs before the members are destroyed, so the drivers still exist while the runtime
    // is reset.
    ~Race() { engine::Runtime::Reset(); }

    void Restart() { RaceScene::PutBack(cars, starts); }
};

void BM_SixVehiclesOnARoute(benchmark::State& state) {
    Race race;
    const float dt = engine::Time::fixedDeltaTime();
    for (int i = 0; i < 100; ++i) engine::Runtime::Step(dt);  // dropped in and rolling
    int steps = 0;
    for (auto _ : state) {
        engine::Runtime::Step(dt);
        // Incremented first, so the restart follows steps 1500, 3000 and so on, with its cost kept
        // out of the timing.
        if (++steps % kRestartEvery == 0) {
            state.PauseTiming();
            race.Restart();
            state.ResumeTiming();
        }
    }
    state.counters["vehicles"] = static_cast<double>(race.cars.size());
}
BENCHMARK(BM_SixVehiclesOnARoute)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
