#pragma once

#include "game/frame/managers/AbsManager.h"

// The daily tasks. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class TaskManager : public AbsManagerSingleton<TaskManager> {
public:
    void Init() override {}
};
