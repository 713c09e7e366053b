#pragma once

#include <cstdint>

namespace engine {

// Runs the frame loop without a window on a virtual clock: a fixed frame time, so the same inputs give the
// same run.
class HeadlessRunner {
public:
    struct Options {
        std::int64_t frames = -1;   // stop after this many frames, when >= 0
        double seconds = -1.0;      // stop after this much (virtual real) time, when >= 0
        double frameTime = 1.0 / 60.0;
        double maxSeconds = 180.0;  // cap when neither is given and nobody calls Application::Quit
    };

    explicit HeadlessRunner(Options options) : options_(options) {}

    // Steps frames until the asked length, Application::Quit() or the cap, then shuts the runtime down.
    // Returns the number of frames run.
    std::int64_t Run();

private:
    Options options_;
};

}  // namespace engine
