/*
 * Hands out the rider pose table, giving the loader the same file-level reference on every call.
 */
#include "game/vehicle/rider/SO_CarAndRoleIKConfig.h"

namespace {
engine::Ref<SO_CarAndRoleIKConfig> instance;
}  // namespace

SO_CarAndRoleIKConfig::~SO_CarAndRoleIKConfig() = default;

engine::Ref<SO_CarAndRoleIKConfig> SO_CarAndRoleIKConfig::Instance() { return LoadDatacrate(instance, ResourcePath); }
