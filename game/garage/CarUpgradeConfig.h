#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/garage/UpgradeInfo.h"

// The upgrade table of one vehicle.
class CarUpgradeConfig {
public:
    int CarID = 0;
    int Sort = 0;
    std::string Name;  // named in the error of a missing star
    std::string Rear;
    int VelocityMax = 0;  // bar maxima of the upgrade screen
    int AcceleratorMax = 0;
    int SteerAngleMax = 0;
    // The rows in authored order. Read them through the lookups below: the star index is built from this list
    // once and does not follow later changes.
    std::vector<UpgradeInfo> upgradeList;

    // The rows grouped by star, each star's rows in list order; built on first use.
    const std::map<int, std::vector<UpgradeInfo>>& UpgradeInfoDic() const;
    // The rows of one star. Throws std::out_of_range naming the vehicle when the star has none.
    const std::vector<UpgradeInfo>& GetUpgradeInfos(int stars) const;
    // The row of (stars, level); level 0 of star 2 or 3 is the previous star's top row (its last in list order).
    // Throws std::out_of_range when there is no such row.
    const UpgradeInfo& GetUpgradeInfo(int stars, int level) const;

private:
    mutable std::optional<std::map<int, std::vector<UpgradeInfo>>> upgradeInfoDic_;
};
