#include "game/garage/SO_CarUpgradeConfig.h"

#include "engine/assets/Fields.h"

SR_FIELDS_BASE(SO_CarUpgradeConfig, AbsExcelSupportDatacrate, CarUpgradeConfigList)

SO_CarUpgradeConfig::~SO_CarUpgradeConfig() = default;
