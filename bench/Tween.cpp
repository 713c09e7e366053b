/*
 * Times one tween update per iteration with 1000 to 100000 tweens running, on plain floats and on
 * transforms. Tweens::Update is called directly, so the rest of an engine step stays out of the
 * timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// One frame's update of range(0) running float tweens (endless yoyo loops, so none finishes).
void BM_UpdateFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Runtime::Reset();
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        // The tweens keep raw pointers into values, so the vector is sized up front and must not
        // grow while they run; the reset at the end comes before it is destroyed.
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    // Counts tweens, not updates: 500 iterations over 1000 tweens make 500000 items, so the rates
    // of the three sizes compare directly.
    state.SetItemsProcessed(state.iterations() * count);
    Runtime::Reset();
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);

// The same with that many transforms moving, each tween checking that its target is alive.
void BM_UpdateTransformTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Runtime::Reset();
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::Create("mover")->transform();
        // Endless as well, so the loop below updates the same number of tweens each time.
        DOMove(*t, {static_cast<float>(i), 1, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tweens::Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * count);
    Runtime::Reset();
}
BENCHMARK(BM_UpdateTransformTweens)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
