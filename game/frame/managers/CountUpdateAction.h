#pragma once

#include <functional>

// A counted per-frame action: runs on `Count` consecutive frames, the first once `Gap` frames have passed.
struct CountUpdateAction {
    int Count = 0;  // runs left
    int Gap = 0;    // frames before the first run
    int num = 0;    // frames counted since it was added
    std::function<void()> action;
};
