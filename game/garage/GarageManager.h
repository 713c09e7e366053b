#pragma once

#include "game/frame/AbsManager.h"

// The owned vehicles and the selected one. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class GarageManager : public AbsManagerSingleton<GarageManager> {
public:
    void Init() override {}
};
