#pragma once

#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"
#include "game/race/levels/LevelInfo.h"
#include "game/world/ai/SO_AIConfig.h"

// The gold and pass experience of a finishing rank.
class RewardInfo {
public:
    int Rank = 0;
    int GoldReward = 0;
    int PassExp = 0;
};

// The normal levels, their opponents' rosters and the finish rewards.
class SO_NormalLevel : public AbsExcelSupportDatacrate {
public:
    ~SO_NormalLevel() override;
    static constexpr const char* ResourcePath = "Datacrate_2/SO_NormalLevel";
    static engine::Ref<SO_NormalLevel> Instance();

    std::vector<LevelInfo> levelInfoList;
    std::vector<AiArray> aiList;
    std::vector<RewardInfo> RewardInfoList;
    // The table's levels in the remote order, built on first use with a remote order.
    std::vector<LevelInfo> orderedNormalLevelInfoList;

    // The playing order: the remote "level_order" merged over the table (known names in the remote order,
    // duplicates kept, then the table's other levels), renumbered from 1; the table as it is without one.
    std::vector<LevelInfo>& CurrentOrderLevel();
    // The row of `rank`, else the last row.
    const RewardInfo& GetRewardInfo(int rank) const;
};
