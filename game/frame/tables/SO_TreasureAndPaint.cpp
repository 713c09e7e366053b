#include "game/frame/tables/SO_TreasureAndPaint.h"

#include "engine/assets/Fields.h"

SR_FIELDS(TreasureData, ItemID, Count)
SR_FIELDS_BASE(SO_TreasureAndPaint, AbsExcelSupportDatacrate, TreasureRewardList, PaintRewardList, RewardNOSCount)

namespace {
engine::Ref<SO_TreasureAndPaint> instance;
}  // namespace

SO_TreasureAndPaint::~SO_TreasureAndPaint() = default;

engine::Ref<SO_TreasureAndPaint> SO_TreasureAndPaint::Instance() { return LoadDatacrate(instance, ResourcePath); }
