/*
 * Contains only the destructor; this table has no accessor of its own.
 */
#include "game/frame/tables/SO_CarCustomizePartsConfig.h"

#include "engine/assets/Fields.h"

SO_CarCustomizePartsConfig::~SO_CarCustomizePartsConfig() = default;
