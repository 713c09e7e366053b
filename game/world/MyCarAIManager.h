#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/frame/managers/AbsManager.h"
#include "game/world/MyAICar.h"

class ILevelProgress;
class MonoLevelConst;
class MonoLevelStructForCar2;
class MonoPlayerCarLevelProgress;

// The opponents and the race ranking. Stands in for the subsystem's manager until it is built: it binds
// the player's progress tracker and fixes finish ranks in finishing order; opponents do not drive yet.
class MyCarAIManager : public AbsManagerSingleton<MyCarAIManager> {
public:
    void Init() override;

    // The registered opponents by their vehicle object's name ("{0}_AI" with the roster id), in the order they
    // registered. Whoever creates the opponents owns them.
    engine::OrderedMap<std::string, MyAICar*> aiCarDic;

    engine::Ref<MonoLevelConst> levelConst;
    engine::Ref<MonoLevelStructForCar2> aiLevelStruct;
    engine::Ref<MonoPlayerCarLevelProgress> playerProgress;
    int finishCount = 0;

    // A racer's first finish: the next rank.
    void SetFinishRank(ILevelProgress* progress);
};
