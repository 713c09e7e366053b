#pragma once

#include "game/frame/AbsManager.h"

// The player's driving manager. Stands in for the subsystem's manager until it is built: the start-up
// initialises it in order.
class BikeControlManager : public AbsManagerSingleton<BikeControlManager> {
public:
    static BikeControlManager* I() { return Instance(); }
    void Init() override {}
};
