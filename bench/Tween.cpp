#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int TweenCount = 10000;
constexpr float Frame = 1.0f / 60.0f;

// One frame's update of 10,000 running float tweens (endless yoyo loops, so none finishes).
void BM_UpdateFloatTweens(benchmark::State& state) {
    Runtime::Reset();
    std::vector<float> values(TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        Tweens::Update(Frame, Frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
    Runtime::Reset();
}
BENCHMARK(BM_UpdateFloatTweens);

// The same with 10,000 transforms moving, each tween checking that its target is alive.
void BM_UpdateTransformTweens(benchmark::State& state) {
    Runtime::Reset();
    for (int i = 0; i < TweenCount; ++i) {
        Transform* t = GameObject::Create("mover")->transform();
        DOMove(*t, {static_cast<float>(i), 1, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Tweens::Update(Frame, Frame);
    state.SetItemsProcessed(state.iterations() * TweenCount);
    Runtime::Reset();
}
BENCHMARK(BM_UpdateTransformTweens);

}  // namespace

BENCHMARK_MAIN();
