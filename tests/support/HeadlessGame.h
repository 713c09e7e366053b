#pragma once

// The whole game on a fresh runtime, headless on a virtual clock with a fixed frame time, its saves in
// `dataDir`, no network clock to wait for, and the device clock replaying from a fixed instant (the
// opponents' and the level cycle's draws are seeded from it), so one run replays the next.
#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "game/play/ReplayClock.h"

inline void PrepareHeadlessGame(const std::filesystem::path& dataDir, double frameTime) {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::Settings::Set("headless", "true");
    engine::Settings::Set("data-dir", dataDir.string());
    engine::Settings::Set("ntp-servers", "127.0.0.1");
    engine::Settings::Set("ntp-timeout-ms", "50");
    engine::Time::SetClock(std::make_shared<engine::VirtualClock>());
    engine::Time::SetFrameTime(frameTime);
    ReplayClock::Install();
}
