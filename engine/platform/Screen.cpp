/*
 * Keeps the sleep timeout in an atomic, so threads can set and read it without a lock, and
 * restores SystemSetting on a runtime reset.
 */
#include "engine/platform/Screen.h"

#include <atomic>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::atomic<int> timeout{Screen::SystemSetting};
const bool resetRegistered = (Runtime::OnReset([] { timeout = Screen::SystemSetting; }), true);

}  // namespace

int Screen::sleepTimeout() { return timeout; }

void Screen::SetSleepTimeout(int value) { timeout = value; }

}  // namespace engine
