/*
 * Steps the runtime on a virtual clock until a quit, a limit or the cap ends the loop, then shuts
 * it down.
 */
#include "engine/core/HeadlessRunner.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

std::int64_t HeadlessRunner::Run() {
    Time::SetClock(std::make_shared<VirtualClock>());
    Time::SetFrameTime(options_.frameTime);
    const double start = Time::realtimeSinceStartupAsDouble();
    // A limit of 0 counts as given, so it runs no frames.
    const bool open = options_.frames < 0 && options_.seconds < 0.0;
    std::int64_t frames = 0;
    while (!Application::isQuitting()) {
        const double elapsed = Time::realtimeSinceStartupAsDouble() - start;
        if (options_.frames >= 0 && frames >= options_.frames) break;
        // The 1e-9 absorbs rounding in the summed frame times, so a total of 0.9999999999 counts
        // as 1 s and no extra frame runs.
        if (options_.seconds >= 0.0 && elapsed + 1e-9 >= options_.seconds) break;
        if (open && elapsed + 1e-9 >= options_.maxSeconds) {
            Log::InfoF("Headless run stopped at the {0} s cap", options_.maxSeconds);
            break;
        }
        Runtime::Step();
        ++frames;
    }
    Runtime::Shutdown();
    return frames;
}

}  // namespace engine
