#pragma once

namespace engine {

// Screen behaviour the window applies: how long the display may stay idle before it dims or sleeps.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int sleepTimeout();
    // NeverSleep, SystemSetting or seconds.
    static void SetSleepTimeout(int value);
};

}  // namespace engine
