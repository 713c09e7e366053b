/*
 * Defines the upgrade table's destructor; its vector member releases the entries.
 */
#include "game/garage/SO_CarUpgradeConfig.h"

#include "engine/assets/Fields.h"

SO_CarUpgradeConfig::~SO_CarUpgradeConfig() = default;
