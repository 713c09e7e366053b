/*
 * Serves the normal level table, its playing order and its finish rewards. CurrentOrderLevel
 * returns either the table itself or a merged list kept in the object.
 */
#include "game/race/levels/SO_NormalLevel.h"

#include <algorithm>
#include <stdexcept>

#include "game/sdk/services/MyCloudControlManager.h"

namespace {
engine::Ref<SO_NormalLevel> instance;
}  // namespace

SO_NormalLevel::~SO_NormalLevel() = default;

engine::Ref<SO_NormalLevel> SO_NormalLevel::Instance() { return LoadDatacrate(instance, ResourcePath); }

std::vector<LevelInfo>& SO_NormalLevel::CurrentOrderLevel() {
    const auto& remote = MyCloudControlManager::Instance()->UniqueLevelOrderList;
    if (!remote || remote->empty()) return levelInfoList;
    // The merge runs only while the list is empty; later calls reuse it.
    if (orderedNormalLevelInfoList.empty()) {
        for (const std::string& name : *remote) {
            auto it = std::find_if(levelInfoList.begin(), levelInfoList.end(),
                                   [&](const LevelInfo& level) { return level.UniqueName == name; });
            // Unknown names are dropped. Table A, B, C with remote C, X, A, C gives C, A, C, B,
            // numbered 1 to 4.
            if (it != levelInfoList.end()) orderedNormalLevelInfoList.push_back(*it);
        }
        for (const LevelInfo& level : levelInfoList)
            if (std::find(remote->begin(), remote->end(), level.UniqueName) == remote->end())
                orderedNormalLevelInfoList.push_back(level);
    }
    // These are copies, so the table's own LevelID values stay as they were.
    for (std::size_t i = 0; i < orderedNormalLevelInfoList.size(); ++i)
        orderedNormalLevelInfoList[i].LevelID = static_cast<int>(i) + 1;
    return orderedNormalLevelInfoList;
}

const RewardInfo& SO_NormalLevel::GetRewardInfo(int rank) const {
    // back() below needs at least one row.
    if (RewardInfoList.empty()) throw std::logic_error("SO_NormalLevel: RewardInfoList has no row");
    for (const RewardInfo& row : RewardInfoList)
        if (row.Rank == rank) return row;
    return RewardInfoList.back();
}
