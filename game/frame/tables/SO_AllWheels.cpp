#include "game/frame/tables/SO_AllWheels.h"

#include "engine/assets/Fields.h"

SR_FIELDS(WheelConfig, ID, Desc, WheelTypeNum)
SR_FIELDS_BASE(SO_AllWheels, AbsExcelSupportDatacrate, WheelList)

namespace {
engine::Ref<SO_AllWheels> instance;
}  // namespace

SO_AllWheels::~SO_AllWheels() = default;

engine::Ref<SO_AllWheels> SO_AllWheels::Instance() { return LoadDatacrate(instance, ResourcePath); }
