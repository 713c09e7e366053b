#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

struct WheelConfig {
    int ID = 0;  // item identifier
    std::string Desc;
    int WheelTypeNum = 0;
};

// The wheels; a vehicle accepts a wheel when CarConfig::HasWheelType(WheelTypeNum) holds.
class SO_AllWheels : public AbsExcelSupportDatacrate {
public:
    ~SO_AllWheels() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_AllWheels";

    static engine::Ref<SO_AllWheels> Instance();

    std::vector<WheelConfig> WheelList;
};
