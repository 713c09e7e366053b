/*
 * Answers lookups in one vehicle's upgrade rows: by star through an index built on first use, and
 * by star and level by scanning the list itself.
 */
#include "game/garage/CarUpgradeConfig.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "engine/assets/Fields.h"

const std::map<int, std::vector<UpgradeInfo>>& CarUpgradeConfig::UpgradeInfoDic() const {
    if (!upgradeInfoDic_) {
        // Filled as a local and moved in when complete, so an exception halfway leaves the index
        // unset and the next call builds it again.
        std::map<int, std::vector<UpgradeInfo>> byStar;
        for (const UpgradeInfo& row : upgradeList) byStar[row.Stars].push_back(row);
        upgradeInfoDic_ = std::move(byStar);
    }
    return *upgradeInfoDic_;
}

const std::vector<UpgradeInfo>& CarUpgradeConfig::GetUpgradeInfos(int stars) const {
    auto it = UpgradeInfoDic().find(stars);
    if (it == UpgradeInfoDic().end()) {
        throw std::out_of_range(fmt::format("CarID【{0}】 CarName:【{1}】找不到星星数为{2}的升级配置", CarID, Name, stars));
    }
    return it->second;
}

const UpgradeInfo& CarUpgradeConfig::GetUpgradeInfo(int stars, int level) const {
    // Star 1 has no star below it, so (1, 0) must exist as a row or the lookup throws, while (3,
    // 0) is answered from star 2.
    if (stars == 1 || level != 0) {
        auto it = std::find_if(upgradeList.begin(), upgradeList.end(),
                               [&](const UpgradeInfo& row) { return row.Stars == stars && row.Level == level; });
        if (it != upgradeList.end()) return *it;
    } else {
        auto it = std::find_if(upgradeList.rbegin(), upgradeList.rend(),
                               [&](const UpgradeInfo& row) { return row.Stars == stars - 1; });
        if (it != upgradeList.rend()) return *it;
    }
    throw std::out_of_range("no matching element");
}
