#pragma once

#include "game/frame/managers/AbsManager.h"

// Touch input for driving. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class InputManager : public AbsManagerSingleton<InputManager> {
public:
    void Init() override {}
};
