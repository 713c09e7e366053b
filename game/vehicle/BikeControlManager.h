#pragma once

#include "engine/core/Ref.h"
#include "game/frame/managers/AbsManager.h"
#include "game/vehicle/BikeControl.h"

// The player's driving manager. Stands in for the subsystem's manager until it is built: the start-up
// initialises it in order.
class BikeControlManager : public AbsManagerSingleton<BikeControlManager> {
public:
    static BikeControlManager* I() { return Instance(); }
    void Init() override {}

    // The player's vehicle controller; empty while no player vehicle exists.
    engine::Ref<BikeControl> bikeControl;
};
