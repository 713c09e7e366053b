#pragma once

#include "game/frame/managers/AbsManager.h"

// The treasure and paint bars. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class TreasureManager : public AbsManagerSingleton<TreasureManager> {
public:
    void Init() override {}
};
