#pragma once

#include <map>
#include <vector>

#include "game/frame/managers/AbsManager.h"
#include "game/race/route/RespawnInfo_New.h"

// The recorded poses the racers are put back on: the player's newest few and each opponent's, oldest first.
class BikeResetControlManager : public AbsManagerSingleton<BikeResetControlManager> {
public:
    static BikeResetControlManager* I() { return Instance(); }
    void Init() override {}

    int maxRecordCount = 5;
    std::vector<RespawnInfo_New> posionHistory;
    std::map<int, std::vector<RespawnInfoAI>> respawnInfoAI;  // by opponent id

    // The player's record at `index` (0 the oldest), or null.
    const RespawnInfo_New* GetPlayerDesignationRespawnInfo(int index) const {
        if (index < 0 || index >= static_cast<int>(posionHistory.size())) return nullptr;
        return &posionHistory[static_cast<std::size_t>(index)];
    }
};
