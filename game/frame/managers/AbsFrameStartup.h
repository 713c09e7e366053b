#pragma once

#include <functional>
#include <string>

#include "engine/core/Task.h"

class Frame;

// The start-up's steps that reach the subsystems above the frame: the channel, the screens, the managers, the
// level flow and the device tier. The game's start-up (game/startup) provides them before the first scene
// loads, so the frame depends on none of the folders that depend on it.
class AbsFrameStartup {
public:
    virtual ~AbsFrameStartup() = default;

    // Asks the channel to initialise; it answers through one of the two, or not at all.
    virtual void InitSdk(std::function<void()> success, std::function<void()> fail) = 0;
    // Tells the player that the game cannot start.
    virtual void ShowFailure(const std::string& message, float seconds) = 0;
    // The start-up sequence, from the channel's success to the start-up's own Launch.
    virtual engine::Task<> Run(Frame& frame) = 0;
    // The launch gate's second call: the level flow loads the first level.
    virtual void LoadFirstLevel() = 0;
    // The device tier, 0..3.
    virtual int DeviceTier() const = 0;
};
