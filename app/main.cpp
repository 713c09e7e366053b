#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/Display.h"
#include "engine/assets/ContentError.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/play/AutoplayFinger.h"
#include "game/play/PlayThroughReport.h"
#include "game/play/ReplayClock.h"
#include "game/startup/GameRegistration.h"
#include "game/startup/GameStartup.h"

int main(int argc, char** argv) {
    RegisterGame();
    engine::Settings::Load(argc, argv);
    const CommandLine options = CommandLine::FromSettings();
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "stunt-race: %s\n%s", options.error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options.seed) engine::Random::InitState(*options.seed);
    const bool headless = engine::Settings::GetBool("headless", false);
    if (options.seed && headless) ReplayClock::Install();
    // Nobody hears a run without a window: OpenAL's null output instead of probing the sound cards.
    if (headless || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))) {
        setenv("ALSOFT_DRIVERS", "null", 0);
    }

    const std::optional<std::string> screenshot = engine::Settings::Find("screenshot");
    if (screenshot) SizeScreenshot();
    try {
        GameStartup::PrepareFirstScene();
        // A screenshot without a named scene shows the renderer's demonstration scene.
        engine::SceneManager::LoadScene(screenshot && !engine::Settings::Has("scene") ? "Demo" : options.scene);
    } catch (const engine::ContentError& error) {
        // Before any frame runs, so the start-up's own report of a failure cannot say it.
        std::fprintf(stderr, "stunt-race: the game cannot start: %s\n", error.what());
        return 1;
    }
    if (engine::Settings::GetBool("autoplay", false)) AutoplayFinger::Install();
    if (screenshot) return RunScreenshot(options, *screenshot);
    PlayThroughReport report([](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    report.Listen();
    if (engine::Settings::GetBool("headless", false) || !RunWindow(options)) {
        engine::Settings::Set("headless", "true");  // also when no window could open
        const auto frames = engine::HeadlessRunner(options.run).Run();
        std::printf("%s\nstunt-race: %lld frames, %.2f s\n", report.Summary().c_str(), static_cast<long long>(frames),
                    engine::Time::realtimeSinceStartupAsDouble());
    }
    // A run that could not go on says why, last.
    if (const std::string& failure = engine::Application::failure(); !failure.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "stunt-race: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
