#pragma once

#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"
#include "game/garage/CarUpgradeConfig.h"

// Every vehicle's upgrade table; the garage loads it at set-up.
class SO_CarUpgradeConfig : public AbsExcelSupportDatacrate {
public:
    ~SO_CarUpgradeConfig() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_CarUpgradeConfig";

    std::vector<CarUpgradeConfig> CarUpgradeConfigList;
};
