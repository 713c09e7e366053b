#pragma once

#include "game/frame/managers/AbsManager.h"

// The offer scheduler and store prices. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class ShopManager : public AbsManagerSingleton<ShopManager> {
public:
    void Init() override {}
};
