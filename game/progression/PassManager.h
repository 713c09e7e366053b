#pragma once

#include "game/frame/managers/AbsManager.h"

// The season pass. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class PassManager : public AbsManagerSingleton<PassManager> {
public:
    void Init() override {}
};
