#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/OffscreenContext.h"

// The program's demonstration scene, so the benchmark draws exactly what a screenshot shows.
#include "app/DemoScene.h"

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

double SecondsPerFrame(int frames, bool finish) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::Step(1.0 / 60);
        if (finish) glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// One frame of the demonstration scene at 720x1280 with Mesa's software renderer; counters give the frame
// time with and without the driver and the share of it spent in our code.
void DemoFrame720x1280(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    engine::Log::SetEcho(false);
    std::string error;
    auto context = engine::OffscreenContext::Create(error);
    if (!context) {
        state.SkipWithError(("no EGL device: " + error).c_str());
        return;
    }
    engine::Runtime::Reset();
    engine::Graphics::SetSurfaceSize(720, 1280);
    BuildDemoScene();
    engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(true));
    SecondsPerFrame(3, true);  // shaders compiled, meshes uploaded
    double total = 0;
    for (auto _ : state) {
        const double s = SecondsPerFrame(1, true);
        total += s;
        state.SetIterationTime(s);
    }
    const double frame = total / static_cast<double>(state.iterations());

    engine::Graphics::SetBackend(std::make_unique<PipelineOnlyBackend>());
    const double ours = SecondsPerFrame(200, false);
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["pipeline_ms"] = ours * 1e3;
    state.counters["our_share"] = ours / frame;
    engine::Graphics::SetBackend(nullptr);
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(DemoFrame720x1280)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
