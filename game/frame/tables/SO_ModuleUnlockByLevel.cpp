/*
 * Loads the unlock table once and turns its rows into a map by module, rejecting duplicates before
 * the asset is kept.
 */
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"

#include <string>

#include "engine/assets/ContentError.h"
#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_ModuleUnlockByLevel> instance;
}  // namespace

SO_ModuleUnlockByLevel::~SO_ModuleUnlockByLevel() = default;

engine::Ref<SO_ModuleUnlockByLevel> SO_ModuleUnlockByLevel::Instance() {
    return LoadDatacrate(instance, ResourcePath, &BuildUnlockDic);
}

void SO_ModuleUnlockByLevel::BuildUnlockDic(SO_ModuleUnlockByLevel& asset) {
    // Built aside and moved in at the end, so a throw leaves unlockDic_ untouched; the accessor's
    // slot also stays empty and the next call loads again.
    std::map<ModuleUnlockByLevelEnum, int> dic;
    for (std::size_t i = 0; i < asset.ModuleUnlockByLevelInfoList.size(); ++i) {
        const ModuleUnlockByLevelInfo& row = asset.ModuleUnlockByLevelInfoList[i];
        // emplace never overwrites, so a false second means the module was already seen. With
        // modules 0, 5, 0 the third row fails as ModuleUnlockByLevelInfoList[2], counted from
        // zero.
        if (!dic.emplace(row.Module, row.UnlockLevel).second) {
            throw engine::ContentError(engine::Resources::FileOf(ResourcePath).string(),
                                       "ModuleUnlockByLevelInfoList[" + std::to_string(i) + "].Module",
                                       "module " + std::to_string(static_cast<int>(row.Module)) + " is listed twice");
        }
    }
    asset.unlockDic_ = std::move(dic);
}
