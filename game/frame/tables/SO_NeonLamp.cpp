/*
 * Caches the lamp table in a file-local slot, loading it when Instance() finds that empty.
 */
#include "game/frame/tables/SO_NeonLamp.h"

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_NeonLamp> instance;
}  // namespace

SO_NeonLamp::~SO_NeonLamp() = default;

engine::Ref<SO_NeonLamp> SO_NeonLamp::Instance() { return LoadDatacrate(instance, ResourcePath); }
