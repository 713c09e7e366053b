/*
 * Replaces the engine's clock with one that adds the run's elapsed time to a fixed start, so equal
 * elapsed times give equal dates.
 */
#include "game/play/ReplayClock.h"

#include <chrono>

#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"

void ReplayClock::Install() {
    engine::DateTime::SetClock([] {
        constexpr std::chrono::seconds start{1767268800};  // 2026-01-01 12:00 UTC
        // The cast turns fractional seconds into whole clock ticks: 90.5 s reads as 12:01:30.5.
        return std::chrono::system_clock::time_point(start) +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(
                   std::chrono::duration<double>(engine::Time::realtimeSinceStartupAsDouble()));
    });
}
