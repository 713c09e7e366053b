/*
 * Times Runtime::Step over many objects, once with a component that overrides Update and once with
 * one that overrides nothing. Both benchmarks share FrameWith, so the difference between them is
 * the price of the Update calls.
 */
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

// One frame with range(0) objects of one component each.
template <class T>
void FrameWith(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    for (int i = 0; i < count; ++i) engine::GameObject::Create("object")->AddComponent<T>();
    // Done before the timed loop, so first-frame work stays out of the measurement.
    engine::Runtime::Step();  // Start for all
    for (auto _ : state) engine::Runtime::Step();
    // Counts one item per component and frame, which makes the rates comparable across object
    // counts.
    state.SetItemsProcessed(state.iterations() * count);
    engine::Runtime::Reset();
}

void FrameWithUpdatingComponents(benchmark::State& state) { FrameWith<Spinner>(state); }
void FrameWithComponentsWithoutHooks(benchmark::State& state) { FrameWith<Idle>(state); }

}  // namespace

BENCHMARK(FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(FrameWithComponentsWithoutHooks)->Arg(1000)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
