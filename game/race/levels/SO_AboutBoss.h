#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"
#include "game/race/levels/LevelInfo.h"

class BossConfig {
public:
    int ID = 0;
    std::string BossName;
    std::string ImagePath;  // addressable sprite key
    int AiID = 0;
};

class BossRewardInfo {
public:
    int Round = 0;
    int RewardID = 0;
    int RewardCount = 0;  // paid as gold
};

// The bosses in their order, their levels and the prize of each round.
class SO_AboutBoss : public AbsExcelSupportDatacrate {
public:
    ~SO_AboutBoss() override;
    static constexpr const char* ResourcePath = "Datacrate_2/SO_AboutBoss";
    static engine::Ref<SO_AboutBoss> Instance();

    std::vector<BossConfig> bossConfigList;
    std::vector<BossLevelInfo> bossLevelList;
    std::vector<BossRewardInfo> bossRewardList;
};
