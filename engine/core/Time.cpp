/*
 * Answers the engine's time queries from one shared State and clamps the settings written into it.
 * The setters here change the scale, the step lengths and the clock, while the per-frame totals
 * are only read. Scaled readings switch to fixed-step values while inFixedStep is set; real time
 * is asked of the clock on each call.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {


Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : static_cast<float>(s.deltaTime);
}
float Time::unscaledDeltaTime() {
    const State& s = state();
    return s.inFixedStep ? fixedUnscaledDeltaTime() : static_cast<float>(s.unscaledDeltaTime);
}
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() {
    const State& s = state();
    // At scale 0.5 a 0.02 step spans 0.04 unscaled seconds. A scale of 0 would divide by zero, so
    // the plain step is returned.
    return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
}
float Time::timeScale() { return state().timeScale; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const State& s = state();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
double Time::unscaledTimeAsDouble() { return state().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return state().clock->Now(); }
int Time::frameCount() { return state().frameCount; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

void Time::SetTimeScale(float scale) { state().timeScale = std::max(0.0f, scale); }
// The floor keeps the step above zero, even for negative input.
void Time::SetFixedDeltaTime(float seconds) { state().fixedDeltaTime = std::max(0.0001f, seconds); }
void Time::SetMaximumDeltaTime(float seconds) { state().maximumDeltaTime = std::max(0.0001f, seconds); }

// The clock must not be null, as it is read at once. Restarting lastFrameNow from it keeps
// readings of two unrelated clocks from being subtracted.
void Time::SetClock(std::shared_ptr<Clock> clock) {
    State& s = state();
    s.clock = std::move(clock);
    s.lastFrameNow = s.clock->Now();
}
Clock& Time::clock() { return *state().clock; }
void Time::SetFrameTime(double seconds) { state().frameTime = std::max(0.0, seconds); }
double Time::frameTime() { return state().frameTime; }

}  // namespace engine
