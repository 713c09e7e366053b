#pragma once

#include <set>

#include "game/frame/managers/AbsManager.h"

// The inventory and currencies. Stands in for the subsystem's manager until it is built: the start-up
// initialises it in order, and the reward bars read which items are owned.
class ItemManager : public AbsManagerSingleton<ItemManager> {
public:
    void Init() override {}

    std::set<int> OwnItemHashSet;  // owned item identifiers; empty until the inventory is built
};
