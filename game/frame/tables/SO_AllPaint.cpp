#include "game/frame/tables/SO_AllPaint.h"

#include "engine/assets/Fields.h"

SR_FIELDS(PaintConfig, ID, BelongCar, Desc)
SR_FIELDS_BASE(SO_AllPaint, AbsExcelSupportDatacrate, PaintList)

SO_AllPaint::~SO_AllPaint() = default;
