#pragma once

#include <memory>

#include "engine/core/Clock.h"

namespace engine {

// Frame time, as the frame loop sets it. Inside a fixed step deltaTime reads the fixed step.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static float maximumDeltaTime();
    static bool inFixedTimeStep();

    static void SetTimeScale(float scale);  // negative scales count as 0
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);

    // The clock behind real time; a virtual clock (the default) with Time::frameTime() per frame.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& clock();
    static void SetFrameTime(double seconds);
    static double frameTime();

private:
    friend class Runtime;
    struct State {
        std::shared_ptr<Clock> clock = std::make_shared<VirtualClock>();
        double frameTime = 1.0 / 60.0;
        double lastFrameNow = 0.0;
        double deltaTime = 0.0;
        double unscaledDeltaTime = 0.0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double fixedTime = 0.0;
        double accumulator = 0.0;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    static State& state();
};

}  // namespace engine
