/*
 * Loads the constants asset on demand and keeps it in a file-local slot.
 */
#include "game/frame/tables/SO_Constant.h"

#include "engine/assets/Fields.h"
#include "game/frame/tables/AbsDatacrate.h"

namespace {
// Not called `instance`, because inside the member function that name finds the accessor itself.
engine::Ref<SO_Constant> slot;
}  // namespace

SO_Constant::~SO_Constant() = default;

engine::Ref<SO_Constant> SO_Constant::instance() { return LoadDatacrate(slot, ResourcePath); }
