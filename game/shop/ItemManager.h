#pragma once

#include "game/frame/managers/AbsManager.h"

// The inventory and currencies. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class ItemManager : public AbsManagerSingleton<ItemManager> {
public:
    void Init() override {}
};
