/*
 * Runs the loaded scene with OpenGL, either off-screen for one picture or in a window in real
 * time. Both ways first obtain a context or window, then install a GlBackend, run the frames, and
 * remove the backend before the context or window is destroyed at the return.
 */
#include "app/Display.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImGuiOverlay.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Window.h"
#include "game/play/WindowPlay.h"

void SizeScreenshot() {
    const int width = engine::Settings::GetInt("width", 720);
    const int height = engine::Settings::GetInt("height", 1280);
    engine::Graphics::SetSurfaceSize(width, height);
    engine::DeviceInfo::SetScreenSize(width, height);
}

int RunScreenshot(const CommandLine& options, const std::string& file) {
    std::string error;
    auto context = engine::OffscreenContext::Create(error);
    if (!context) {
        std::fprintf(stderr, "stunt-race: --screenshot needs OpenGL: %s\n", error.c_str());
        return 1;
    }
    engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(true));
    engine::HeadlessRunner::Options run = options.run;
    // Applies only when neither limit was given: with --seconds 3 alone, frames stays negative and
    // the time decides.
    if (run.frames < 0 && run.seconds < 0) run.frames = 2;
    engine::HeadlessRunner(run).Run();
    // The picture has to be taken after the run and before the backend is removed.
    const bool saved = engine::Graphics::CaptureScreenshot(file);
    engine::Graphics::SetBackend(nullptr);
    if (!saved) {
        std::fprintf(stderr, "stunt-race: the screenshot %s was not saved\n", file.c_str());
        return 1;
    }
    std::printf("stunt-race: screenshot saved to %s\n", file.c_str());
    return 0;
}

bool RunWindow(const CommandLine& options) {
    std::string error;
    auto window = engine::Window::Open("Stunt Race", engine::Settings::GetInt("width", 540),
                                       engine::Settings::GetInt("height", 960), error);
    if (!window) {
        engine::Log::InfoF("No window ({0}): running headless", error);
        return false;
    }
    engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(false));
    // Declared after the window, so it is destroyed first and does not outlive the window it was
    // given.
    engine::ImGuiOverlay overlay(*window);
    // A window plays in real time; headless runs keep their virtual clock.
    engine::Time::SetClock(std::make_shared<engine::RealClock>());
    WindowPlay::Install();
    // Read after the clock was replaced; otherwise the elapsed time would mix two clocks.
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    std::int64_t frames = 0;
    int width = -1;  // the scene was built before the window had a size
    while (window->PollEvents() && !engine::Application::isQuitting()) {
        if (window->drawableWidth() != width) WindowPlay::ScreenResized(width = window->drawableWidth());
        // Both limits are tested before the step, and a negative one means no limit. With --frames
        // 3 the loop steps at counts 0, 1 and 2 and leaves at 3; with 0 it steps nothing.
        if (options.run.frames >= 0 && frames >= options.run.frames) break;
        if (options.run.seconds >= 0 && engine::Time::realtimeSinceStartupAsDouble() - start >= options.run.seconds) break;
        engine::Runtime::Step();
        window->Present();
        ++frames;
    }
    // Shutdown runs while the backend is still installed, so whatever it tears down can still
    // reach it.
    engine::Runtime::Shutdown();
    engine::Graphics::SetBackend(nullptr);
    return true;
}
