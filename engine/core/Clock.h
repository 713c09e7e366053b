#pragma once

#include <chrono>

namespace engine {

// Source of real time in seconds since the clock started. The runtime reads it once per frame; real-time
// waits and realtimeSinceStartup use it too.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
    // Virtual clocks move only when told; the frame loop advances them by the frame time.
    virtual bool IsVirtual() const { return false; }
    virtual void Advance(double) {}
};

class RealClock : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Deterministic time for headless runs and tests.
class VirtualClock : public Clock {
public:
    double Now() const override { return now_; }
    bool IsVirtual() const override { return true; }
    void Advance(double seconds) override { now_ += seconds; }

private:
    double now_ = 0.0;
};

}  // namespace engine
