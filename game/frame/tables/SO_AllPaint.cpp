/*
 * Keeps the paint table in a file-local slot that Instance() fills through LoadDatacrate.
 */
#include "game/frame/tables/SO_AllPaint.h"

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_AllPaint> instance;
}  // namespace

SO_AllPaint::~SO_AllPaint() = default;

engine::Ref<SO_AllPaint> SO_AllPaint::Instance() { return LoadDatacrate(instance, ResourcePath); }
