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
#include "engine/anim/particles/ParticleSystem.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/assets/ReadContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/material/ShaderFile.h"
#include "engine/startup/ProjectSettings.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "game/world/RendererData.h"
#include "game/world/effects/RadialBlur.h"
#include "game/world/effects/SpeedLines.h"
#include "game/world/effects/UIGrabPassFeature.h"
#include "game/world/effects/WaveDiffusion_Postprocessing.h"
#include "support/LevelRace.h"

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
    void ClearStencil() override {}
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

// A context on Mesa's software renderer, or none with the benchmark skipped.
std::unique_ptr<engine::OffscreenContext> SoftwareContext(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    engine::Log::SetEcho(false);
    std::string error;
    auto context = engine::OffscreenContext::Create(error);
    if (!context) state.SkipWithError(("no EGL device: " + error).c_str());
    return context;
}

// One frame of the demonstration scene on a 720x1280 screen with Mesa's software renderer, at each device
// tier: its pipeline preset, drawn at the tier's share of the screen (0.6 and 0.8 below High), with the scene's
// bloom left on. Counters give the frame time with and without the driver, the share of it spent in our code,
// the processor time of all threads per frame, and the draws and full-target passes of one frame. Run with LP_NUM_THREADS=8 to match the frame budgets.
void DemoFrame720x1280(benchmark::State& state) {
    auto context = SoftwareContext(state);
    if (!context) return;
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

enum class Effect { None, RadialBlur, BloomPulse, SpeedLines, Wave, GrabPass, All };
constexpr const char* kEffectNames[] = {"none", "radial blur", "bloom pulse", "speed lines", "wave", "grab pass", "all"};

// One race frame: the first level's high template, the camera 8.5 m behind and 3.2 m above the leading racer
// as it rides the route at 150 km/h, and an interface camera stacked over it that draws nothing of its own.
struct RaceFrame {
    // The game's layers and tags come first: the level template names them.
    static std::string Prepared(std::string level) {
        engine::ProjectSettings::Load(std::filesystem::path(SR_CONTENT_DIR) / engine::ProjectSettings::FileName);
        return level;
    }

    RaceFrame() : race(Prepared("level_01")) {
        engine::GameObject* main = engine::GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<engine::Camera>();
        camera->farClipPlane = 15000;
        settings = main->AddComponent<engine::CameraRenderSettings>();
        engine::GameObject* ui = engine::GameObject::Create("UICamera");
        auto* uiCamera = ui->AddComponent<engine::Camera>();
        uiCamera->depth = 1;
        uiCamera->cullingMask = 0;
        ui->AddComponent<engine::CameraRenderSettings>()->clearFlags = engine::CameraClearFlags::Nothing;
        renderer = RendererData::Main();
    }
    void Step() {
        t += 1.0 / 60;
        race.Place(t);
        const engine::Vector3 at = race.racers[0]->transform()->position();
        engine::Vector3 dir = at - last;
        if (dir.magnitude() > 0.01f) forward = dir.normalized();
        last = at;
        camera->transform()->SetPosition(at - forward * 8.5f + engine::Vector3(0, 3.2f, 0));
        camera->transform()->LookAt(at + engine::Vector3(0, 1, 0));
    }

    LevelRace race;
    engine::Camera* camera = nullptr;
    engine::CameraRenderSettings* settings = nullptr;
    RendererData* renderer = nullptr;
    double t = 0;
    engine::Vector3 last, forward{0, 0, 1};
};

void SwitchOn(Effect effect, RaceFrame& frame) {
    const bool all = effect == Effect::All;
    frame.renderer->FindFeature<RadialBlur>()->mySetting.intensity = 0;  // as the start-up leaves it
    if (all || effect == Effect::RadialBlur) frame.renderer->FindFeature<RadialBlur>()->mySetting.intensity = 1;
    if (all || effect == Effect::GrabPass) frame.renderer->FindFeature<UIGrabPassFeature>()->SetEnable(true);
    if (all || effect == Effect::BloomPulse) {
        // The pulse at its peak: post-processing and HDR on, the bloom at full weight, the render scale halved.
        frame.settings->renderPostProcessing = true;
        engine::QualitySettings::renderPipeline()->supportsHDR = true;
        auto* volume = engine::GameObject::Create("bloom")->AddComponent<engine::PostProcessVolume>();
        volume->profile = std::make_shared<engine::VolumeProfile>();
        engine::ScalableBufferManager::ResizeBuffers(0.5f, 0.5f);
    }
    if (all || effect == Effect::SpeedLines) {
        engine::GameObject* go = engine::GameObject::Create("speedLines");
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        particles->main.startLifetime = 0.6f;
        particles->main.startSpeed = 80;
        particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        particles->shape.shapeType = engine::ParticleSystemShapeType::Box;
        auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
        renderer->renderMode = engine::ParticleSystemRenderMode::Stretch;
        renderer->SetSharedMaterial(engine::Resources::LoadShared<engine::Material>("Materials/SpeedLines"));
        auto* lines = go->AddComponent<SpeedLines>();
        lines->camera = frame.camera->transform();
        lines->LinesCount = 150;
    }
    if (all || effect == Effect::Wave) {
        auto* wave = frame.camera->gameObject()->AddComponent<WaveDiffusion_Postprocessing>();
        engine::ReadContext context("bench");
        wave->waveDiffusionShader = engine::ShaderFile::Find("Shaders/WaveDiffusion", context);
        wave->waveCenter = {0, 0, 100, 0};
    }
}

// The race frame on a 720x1280 screen with Mesa's software renderer at the High tier, with one effect of the
// race switched on, or none ("none": the radial blur at 0 and the grab pass off, as the race runs them below
// their triggers), or all. Counters as for the demonstration frame.
void RaceEffects720x1280(benchmark::State& state) {
    auto context = SoftwareContext(state);
    if (!context) return;
    const auto effect = static_cast<Effect>(state.range(0));
    state.SetLabel(kEffectNames[state.range(0)]);
    engine::Runtime::Reset();
    engine::QualitySettings::SetQualityLevel(2);
    PerformanceTool::currentFpsLevel = FpsLevel::High;
    engine::Graphics::SetSurfaceSize(720, 1280);
    engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(true));
    {
        RaceFrame frame;
        if (!frame.renderer) {
            state.SkipWithError("no renderer asset");
            return;
        }
        SwitchOn(effect, frame);
        auto step = [&frame] {
            frame.Step();
            engine::Runtime::Step(1.0 / 60);
            glFinish();
        };
        for (int i = 0; i < 10; ++i) step();  // shaders compiled, meshes uploaded, the lines flying
        double total = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            step();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += s;
            state.SetIterationTime(s);
        }
        state.counters["frame_ms"] = total * 1e3 / static_cast<double>(state.iterations());
        state.counters["draws"] = engine::Graphics::stats().drawCalls;
        state.counters["blits"] = engine::Graphics::stats().blits;
    }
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

BENCHMARK(RaceEffects720x1280)
    ->ArgName("effect")
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();
