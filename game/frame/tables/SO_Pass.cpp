/*
 * Caches the season pass table and renumbers a season's levels from their list positions.
 */
#include "game/frame/tables/SO_Pass.h"

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_Pass> instance;
}  // namespace

void PassConfig::OnCollectionChange() {
    // Old numbers are overwritten, so levels 7, 7, 2 become 1, 2, 3; an empty list is left as it
    // is.
    for (std::size_t i = 0; i < passLevelList.size(); ++i) passLevelList[i].Level = static_cast<int>(i) + 1;
}

SO_Pass::~SO_Pass() = default;

engine::Ref<SO_Pass> SO_Pass::Instance() { return LoadDatacrate(instance, ResourcePath); }
