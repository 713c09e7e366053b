/*
 * Looks up race vehicles by name and finds rows in the upgrade table. Both upgrade searches walk
 * the stars in whole steps, one upwards and one downwards, and end with null at the first star
 * that has no rows.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/frame/utilities/TotalExtend.h"
#include "game/garage/CarUpgradeConfig.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/world/ai/MyCarAIManager.h"

TotalExtend::GameCar TotalExtend::GetCarByNameForGame(std::string_view carName, bool& isPlayer) {
    isPlayer = false;
    if (BikeControl* player = BikeControlManager::Instance()->bikeControl.get();
        player && player->gameObject()->name == carName) {
        isPlayer = true;
        return player;
    }
    const auto& opponents = MyCarAIManager::Instance()->aiCarDic;
    if (auto it = opponents.find(carName); it != opponents.end()) return it->second.get();
    // The empty variant means that neither the player nor an opponent has this name.
    return std::monostate{};
}

namespace {

const std::vector<UpgradeInfo>* RowsOf(const CarUpgradeConfig& config, int stars) {
    const auto& dic = config.UpgradeInfoDic();
    auto it = dic.find(stars);
    return it == dic.end() ? nullptr : &it->second;
}

// Rows of a star are never empty: the index only holds stars that have rows.
int TopLevel(const std::vector<UpgradeInfo>& rows) {
    return std::max_element(rows.begin(), rows.end(),
                            [](const UpgradeInfo& a, const UpgradeInfo& b) { return a.Level < b.Level; })
        ->Level;
}

}  // namespace

const UpgradeInfo* TotalExtend::FindNextUpgradeInfo(const CarUpgradeConfig& config, int stars, int level) {
    // Past a star's last level the search goes on in the next star from level 0. If star 1 ends at
    // level 5, then star 1, level 5 gives the first row of star 2 above level 0. The first match
    // in stored order wins, so rows need to be in rising order of level.
    for (; const auto* rows = RowsOf(config, stars); ++stars, level = 0) {
        auto it = std::find_if(rows->begin(), rows->end(), [&](const UpgradeInfo& row) { return row.Level > level; });
        if (it != rows->end()) return &*it;
    }
    return nullptr;
}

const UpgradeInfo* TotalExtend::FindCurrentUpgradeInfo(const CarUpgradeConfig& config, int stars, int level) {
    while (const auto* rows = RowsOf(config, stars)) {
        auto it = std::find_if(rows->begin(), rows->end(), [&](const UpgradeInfo& row) { return row.Level == level; });
        if (it != rows->end()) return &*it;
        // Without a row for this exact level, the star below stands in at its highest level. If
        // star 2 begins at level 1 and star 1 ends at 5, then star 2, level 0 gives the row of
        // star 1, level 5. With no star below, the loop ends and the result is null.
        --stars;
        const auto* previous = RowsOf(config, stars);
        level = previous ? TopLevel(*previous) : -1;
    }
    return nullptr;
}
