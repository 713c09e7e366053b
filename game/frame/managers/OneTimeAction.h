#pragma once

#include <functional>

// A delayed action of the dispatcher: runs once when `time` has run out.
struct OneTimeAction {
    std::function<void()> action;
    float time = 0;              // seconds still to wait
    bool isUnScaleTime = false;  // count real frame time instead of game time
};

// A per-frame (or per-physics-step) action with a duration; the inherited `action` is its finish callback.
struct OneTimeKeepExcuteAction : OneTimeAction {
    std::function<void(float)> onUpdate;
};
