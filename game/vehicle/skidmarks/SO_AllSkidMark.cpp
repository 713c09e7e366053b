/*
 * Hands out the tyre mark table, giving the loader one file-level reference each time.
 */
#include "game/vehicle/skidmarks/SO_AllSkidMark.h"

namespace {
engine::Ref<SO_AllSkidMark> instance;
}  // namespace

SO_AllSkidMark::~SO_AllSkidMark() = default;

engine::Ref<SO_AllSkidMark> SO_AllSkidMark::Instance() { return LoadDatacrate(instance, ResourcePath); }
