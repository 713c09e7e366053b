#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "game/frame/managers/AbsManager.h"
#include "game/world/ai/AllCarProgress.h"
#include "game/world/ai/MyAICar.h"

class BikeControl;
class CarForSelect;
class ILevelProgress;
class MonoLevelConst;
class MonoLevelStructForCar2;
class MonoPlayerCarLevelProgress;

// The opponents of the current level and the race ranking: binds the player's progress, keeps the registry,
// starts, ticks and ranks every racer, counts a boss level's laps, switches its trap groups, gives the
// opponents their rank labels and releases them with the level.
class MyCarAIManager : public AbsManagerSingleton<MyCarAIManager> {
public:
    static constexpr const char* HeadInfoKey = "canvas_head_info";
    static constexpr const char* RolePath = "lean_group/lean_group_1/role_root";

    void Init() override;

    // The registry by vehicle object name ("{0}_AI" with the opponent id), in registration order.
    engine::OrderedMap<std::string, std::shared_ptr<MyAICar>> aiCarDic;
    engine::Ref<MonoLevelConst> levelConst;
    engine::Ref<MonoLevelStructForCar2> aiLevelStruct;
    engine::Ref<MonoPlayerCarLevelProgress> playerProgress;
    AllCarProgress _allCarProgress;
    bool isStartRank = false;
    std::vector<ILevelProgress*> finishList;
    std::vector<ILevelProgress*> orderList;
    bool isImpactPlayer = false, isImpacting = false;
    bool isLevelBegin = false;

    // Returns the registry's count, the opponent's id.
    int RegisterAI(MyAICar& aiCar);
    void SetFinishRank(ILevelProgress* progress);
    bool CheckCarDie(CarForSelect* car);
    void SaveAICarRespawnPos(engine::GameObject* car);
    void PlayerChangeLap(int lap);
    // Finished first, then more laps, then more lap progress: <0 when a ranks before b.
    static int CompareRank(const ILevelProgress& a, const ILevelProgress& b);

    void OnLevelLoadFinish(engine::GameObject* root);
    void OnPlayerCarRegister(BikeControl* control);
    void OnLevelBegin();
    void OnBossFinishPass(BikeControl* control);
    void OnReleaseCurrentLevel();
    void OnFixedUpdate();
    void OnUpdate();
    // The ranking alone: every racer still in the race, sorted, ranks written.
    void Rank();

private:
    void AttachHeadInfo(MyAICar& aiCar);
};
