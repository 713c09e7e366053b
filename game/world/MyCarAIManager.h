#pragma once

#include "game/frame/AbsManager.h"

// The opponents and the race ranking. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class MyCarAIManager : public AbsManagerSingleton<MyCarAIManager> {
public:
    void Init() override {}
};
