/*
 * Loads the rows once and groups their keys by level before the asset reaches the shared slot.
 */
#include "game/frame/tables/SO_DownLoadConfig.h"

#include <algorithm>

#include "engine/assets/Fields.h"

namespace {
engine::Ref<SO_DownLoadConfig> instance;
}  // namespace

SO_DownLoadConfig::~SO_DownLoadConfig() = default;

engine::Ref<SO_DownLoadConfig> SO_DownLoadConfig::Instance() {
    // The template argument is spelled out because T cannot be deduced from a lambda passed as a
    // function pointer.
    return LoadDatacrate<SO_DownLoadConfig>(instance, ResourcePath,
                                            [](SO_DownLoadConfig& asset) { asset.CreateDic(); });
}

void SO_DownLoadConfig::CreateDic() {
    // Clearing first keeps a repeated call from appending every key twice. Rows (2,a), (1,b),
    // (2,c) give 1 -> [b] and 2 -> [a,c].
    DownLoadConfigDictionary.clear();
    for (const DownLoadConfig& row : DownLoadConfigList) DownLoadConfigDictionary[row.level].push_back(row.aaName);
}

void SO_DownLoadConfig::Sort() {
    std::stable_sort(DownLoadConfigList.begin(), DownLoadConfigList.end(),
                     [](const DownLoadConfig& a, const DownLoadConfig& b) { return a.level < b.level; });
}
