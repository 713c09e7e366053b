#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "game/frame/managers/AbsManager.h"
#include "game/world/MyAICar.h"

// The opponents and the race ranking. Stands in for the subsystem's manager until it is built: the start-up initialises it in order.
class MyCarAIManager : public AbsManagerSingleton<MyCarAIManager> {
public:
    void Init() override {}

    // The registered opponents by their vehicle object's name ("{0}_AI" with the roster id), in the order they
    // registered. Whoever creates the opponents owns them.
    engine::OrderedMap<std::string, MyAICar*> aiCarDic;
};
