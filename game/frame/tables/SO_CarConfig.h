#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

// One vehicle the garage can show and the race can spawn.
class CarConfig {
public:
    int CarID = 0;
    std::string AAPath;          // addressable key of the race and garage template
    std::string AllowWheelType;  // wheel types the vehicle accepts, "1,3"
    int DefaultPaintID = 0;
    int DefaultWheelID = 0;
    int DefaultWheelMark = 0;
    std::string HighModuleAAPath;  // addressable key of the high-detail template

    // Whether `type` is one of AllowWheelType's. Throws std::invalid_argument when a piece of the list is not a
    // decimal integer (an empty list or a doubled comma included).
    bool HasWheelType(int type);

private:
    // The parsed AllowWheelType, built on first use; not part of the table.
    std::optional<std::set<int>> allowWheelHashSet;
};

class SO_CarConfig : public AbsExcelSupportDatacrate {
public:
    ~SO_CarConfig() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_CarConfig";

    static engine::Ref<SO_CarConfig> Instance();

    std::vector<CarConfig> CarConfigList;
};
