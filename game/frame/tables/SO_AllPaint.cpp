#include "game/frame/tables/SO_AllPaint.h"

#include "engine/assets/Fields.h"

SR_FIELDS(PaintConfig, ID, BelongCar, Desc)
SR_FIELDS_BASE(SO_AllPaint, AbsExcelSupportDatacrate, PaintList)

namespace {
engine::Ref<SO_AllPaint> instance;
}  // namespace

SO_AllPaint::~SO_AllPaint() = default;

engine::Ref<SO_AllPaint> SO_AllPaint::Instance() { return LoadDatacrate(instance, ResourcePath); }
