/*
 * Keeps one process-wide renderer state behind static functions: the backend in force, the surface
 * size, an optional separate resolution and the last frame's counters. RenderFrame and
 * ExecuteCommandBuffer pass the backend and surface size on to RenderPipeline, and return early
 * while the backend is null. CaptureScreenshot reads target 0 back from the same backend. No lock
 * guards the state.
 */
#include "engine/render/Graphics.h"

#include <stb_image_write.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderPipelineManager.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>();
    int width = 720;
    int height = 1280;
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    RenderStats stats;
    std::chrono::steady_clock::time_point lastFrame;
};

State& TheState() {
    static State state;
    return state;
}

// Registers during static initialisation; the state is a function-local static built on first use,
// so initialisation order between source files does not matter to it.
const bool resetRegistered = [] {
    Runtime::OnReset([] { Graphics::SetResolution(0, 0); });
    return true;
}();

}  // namespace

// The pipeline must release against the old backend while that still exists, so this comes before
// the swap. Null installs a NullBackend, which lets backend() dereference without a check.
void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
    State& s = TheState();
    RenderPipeline::Release(*s.backend);
    s.backend = backend ? std::move(backend) : std::make_unique<NullBackend>();
    s.stats = RenderStats();
}

RenderBackend& Graphics::backend() { return *TheState().backend; }

void Graphics::SetSurfaceSize(int width, int height) {
    TheState().width = std::max(width, 1);
    TheState().height = std::max(height, 1);
}

int Graphics::surfaceWidth() { return TheState().width; }
int Graphics::surfaceHeight() { return TheState().height; }

void Graphics::SetResolution(int width, int height) {
    // One side at zero or below drops both: 640 by 0 is stored as 0 by 0.
    const bool follow = width <= 0 || height <= 0;
    TheState().resolutionWidth = follow ? 0 : width;
    TheState().resolutionHeight = follow ? 0 : height;
}

int Graphics::resolutionWidth() { return TheState().resolutionWidth > 0 ? TheState().resolutionWidth : TheState().width; }
int Graphics::resolutionHeight() {
    return TheState().resolutionHeight > 0 ? TheState().resolutionHeight : TheState().height;
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    State& s = TheState();
    if (s.backend->IsNull()) return;
    RenderPipeline::Execute(*s.backend, buffer, s.width, s.height);
}

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    if (!source || !destination) return;
    CommandBuffer cmd;
    cmd.name = "Blit";
    cmd.Blit(RenderTargetIdentifier(source), RenderTargetIdentifier(destination), material, pass);
    ExecuteCommandBuffer(cmd);
}

void Graphics::RenderFrame() {
    State& s = TheState();
    if (s.backend->IsNull()) return;
    // The frame count is carried over the reset, which has to precede Render because the pipeline
    // counts into these stats while drawing.
    const int frames = s.stats.framesDrawn;
    s.stats = RenderStats();
    s.stats.framesDrawn = frames + 1;
    const auto start = std::chrono::steady_clock::now();
    RenderPipeline::Render(*s.backend, s.width, s.height, resolutionWidth(), resolutionHeight());
    const auto end = std::chrono::steady_clock::now();
    using Ms = std::chrono::duration<double, std::milli>;
    // A default time_point counts zero, so the first frame reports 0 ms since the last.
    const double sinceLast = s.lastFrame.time_since_epoch().count() ? Ms(end - s.lastFrame).count() : 0.0;
    FrameTimingManager::Record({sinceLast, Ms(end - start).count()});
    s.lastFrame = end;
}

const RenderStats& Graphics::stats() { return TheState().stats; }
RenderStats& Graphics::MutableStats() { return TheState().stats; }

bool Graphics::CaptureScreenshot(const std::filesystem::path& file) {
    State& s = TheState();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (s.stats.framesDrawn == 0 || !s.backend->ReadPixels(0, width, height, rgba)) {
        Log::ErrorF("Screenshot {0}: no frame was drawn", file.string());
        return false;
    }
    // Rows are tightly packed RGBA: 720 pixels give a stride of 2880 bytes.
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::ErrorF("Screenshot {0}: the file cannot be written", file.string());
        return false;
    }
    Log::InfoF("Screenshot saved to {0}", file.string());
    return true;
}

}  // namespace engine
