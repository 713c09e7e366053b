#include "game/frame/tables/SO_NeonLamp.h"

#include "engine/assets/Fields.h"

SR_FIELDS(NeonLampConfig, ID, Desc, AAReference)
SR_FIELDS_BASE(SO_NeonLamp, AbsExcelSupportDatacrate, NeonLampList)

namespace {
engine::Ref<SO_NeonLamp> instance;
}  // namespace

SO_NeonLamp::~SO_NeonLamp() = default;

engine::Ref<SO_NeonLamp> SO_NeonLamp::Instance() { return LoadDatacrate(instance, ResourcePath); }
