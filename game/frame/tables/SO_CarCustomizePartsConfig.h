#pragma once

#include <string>
#include <vector>

#include "game/frame/tables/AbsExcelSupportDatacrate.h"

enum class CustomizePartEnum { Engine = 0, GearBox = 1, Wheel = 2 };

// One modification part.
struct CarCustomizePartsConfig {
    int ID = 0;  // item identifier of the part
    CustomizePartEnum CustomizePart = CustomizePartEnum::Engine;
    int Points = 0;           // modification points it gives
    int CurrencyRequest = 0;  // price in gold
};

// The modification parts; the garage loads the table at set-up.
class SO_CarCustomizePartsConfig : public AbsExcelSupportDatacrate {
public:
    ~SO_CarCustomizePartsConfig() override;

    static constexpr const char* ResourcePath = "Datacrate_2/SO_CarCustomizePartsConfig";

    std::vector<CarCustomizePartsConfig> CustomizePartsList;
};
