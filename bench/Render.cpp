#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/QualitySettings.h"

namespace {

// Runs the whole pipeline (culling, sorting, passes, bloom, canvases) and draws nothing: what our own code
// costs without the driver.
class PipelineOnlyBackend final : public engine::RenderBackend {
public:
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    int CreateTarget(const engine::RenderTextureDescriptor&, engine::FilterMode) override { return 0; }
    void DestroyTarget(int) override {}
    int TargetFor(const engine::RenderTexture&) override { return 0; }
    void SetTarget(int) override {}
    void Clear(bool, bool, engine::Color) override {}
    void Draw(const engine::DrawCall&, const engine::ShaderGlobals&) override {}
    void Blit(int, const engine::Texture*, int, const engine::Material*, int, const engine::ShaderGlobals&) override {}
    bool ReadPixels(int, int&, int&, std::vector<std::uint8_t>&) override { return false; }
};

// Processor time of every thread of the process, the driver's among them: steadier than the wall clock on a
// busy machine.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double SecondsPerFrame(int frames, bool finish) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::Step(1.0 / 60);
        if (finish) glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// One frame of the demonstration scene on a 720x1280 screen with Mesa's software renderer, at each device
// tier: its pipeline preset, drawn at the tier's share of the screen (0.6 and 0.8 below High), with the scene's
// bloom left on. Counters give the frame time with and without the driver, the share of it spent in our code,
// the processor time of all threads per frame, and the draws and full-target passes of one frame. Run with LP_NUM_THREADS=8 to match the frame budgets.
void DemoFrame720x1280(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    engine::Log::SetEcho(false);
    std::string error;
    auto context = engine::OffscreenContext::Create(error);
    if (!context) {
        state.SkipWithError(("no EGL device: " + error).c_str());
        return;
    }
    const int tier = static_cast<int>(state.range(0));
    const int tenths = tier == 0 ? 6 : tier == 1 ? 8 : 10;
    engine::Runtime::Reset();
    engine::QualitySettings::SetQualityLevel(tier);
    engine::Graphics::SetSurfaceSize(720 * tenths / 10, 1280 * tenths / 10);
    // The program's demonstration scene, so the benchmark draws exactly what a screenshot shows.
    engine::SceneLoader::Install();
    engine::SceneManager::LoadScene("Demo");
    engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(true));
    SecondsPerFrame(3, true);  // shaders compiled, meshes uploaded
    double total = 0;
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) {
        const double s = SecondsPerFrame(1, true);
        total += s;
        state.SetIterationTime(s);
    }
    const double frame = total / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = (ProcessSeconds() - cpuStart) * 1e3 / static_cast<double>(state.iterations());
    state.counters["draws"] = engine::Graphics::stats().drawCalls;
    state.counters["blits"] = engine::Graphics::stats().blits;

    engine::Graphics::SetBackend(std::make_unique<PipelineOnlyBackend>());
    const double ours = SecondsPerFrame(200, false);
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["pipeline_ms"] = ours * 1e3;
    state.counters["our_share"] = ours / frame;
    engine::Graphics::SetBackend(nullptr);
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(DemoFrame720x1280)
    ->ArgName("tier")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
