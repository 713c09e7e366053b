/*
 * Shares one wheel table among callers: the first successful Instance() call fills the slot.
 */
#include "game/frame/tables/SO_AllWheels.h"

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_AllWheels> instance;
}  // namespace

SO_AllWheels::~SO_AllWheels() = default;

engine::Ref<SO_AllWheels> SO_AllWheels::Instance() { return LoadDatacrate(instance, ResourcePath); }
