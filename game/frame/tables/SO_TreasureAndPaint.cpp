/*
 * Holds the reward table in a file-local slot, so after one successful load callers share the same
 * asset.
 */
#include "game/frame/tables/SO_TreasureAndPaint.h"

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_TreasureAndPaint> instance;
}  // namespace

SO_TreasureAndPaint::~SO_TreasureAndPaint() = default;

engine::Ref<SO_TreasureAndPaint> SO_TreasureAndPaint::Instance() { return LoadDatacrate(instance, ResourcePath); }
