#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Idle : engine::Component {};

template <class T>
void FrameWith10000(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("object")->AddComponent<T>();
    engine::Runtime::Step();  // Start for all
    for (auto _ : state) engine::Runtime::Step();
    state.SetItemsProcessed(state.iterations() * 10000);
    engine::Runtime::Reset();
}

void FrameWith10000UpdatingComponents(benchmark::State& state) { FrameWith10000<Spinner>(state); }
void FrameWith10000ComponentsWithoutHooks(benchmark::State& state) { FrameWith10000<Idle>(state); }

}  // namespace

BENCHMARK(FrameWith10000UpdatingComponents);
BENCHMARK(FrameWith10000ComponentsWithoutHooks);

BENCHMARK_MAIN();
