#include "game/frame/tables/SO_CarCustomizePartsConfig.h"

#include "engine/assets/Fields.h"

SR_FIELDS(CarCustomizePartsConfig, ID, CustomizePart, Points, CurrencyRequest)
SR_FIELDS_BASE(SO_CarCustomizePartsConfig, AbsExcelSupportDatacrate, CustomizePartsList)

SO_CarCustomizePartsConfig::~SO_CarCustomizePartsConfig() = default;
