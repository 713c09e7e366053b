#pragma once

#include "game/frame/managers/AbsManager.h"

// The boss cycle and the race start. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class BossManager : public AbsManagerSingleton<BossManager> {
public:
    void Init() override {}
    // The race start: a normal level begins at once. The boss count-down comes with the boss cycle.
    void CallBegin();
    // The level being raced is a boss level.
    bool isOpenBossLevel = false;
};
