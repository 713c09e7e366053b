#pragma once

#include "game/frame/managers/AbsManager.h"

// The notification dots. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class RedDotManager : public AbsManagerSingleton<RedDotManager> {
public:
    void Init() override {}
};
