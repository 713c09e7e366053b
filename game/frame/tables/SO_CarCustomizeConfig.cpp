/*
 * Hands out the modification table through one file-local slot; no lookup is built, so readers
 * search the rows.
 */
#include "game/frame/tables/SO_CarCustomizeConfig.h"

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_CarCustomizeConfig> instance;
}  // namespace

SO_CarCustomizeConfig::~SO_CarCustomizeConfig() = default;

engine::Ref<SO_CarCustomizeConfig> SO_CarCustomizeConfig::Instance() { return LoadDatacrate(instance, ResourcePath); }
