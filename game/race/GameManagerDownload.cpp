// Level variants fetched in the background ahead of the levels that need them.
#include "game/frame/managers/MyAAManager.h"
#include "game/frame/tables/SO_ModuleUnlockByLevel.h"
#include "game/race/GameManager.h"
#include "game/race/levels/SO_AboutBoss.h"
#include "game/race/levels/SO_NormalLevel.h"

namespace {

// The batch of a level's variant for this device, or nothing to fetch.
engine::Task<long long> RequestLevel(const LevelInfo& level) {
    const PerformanceLinkedLevelInfo* variant = level.GetCurrentInfo();
    // A level without a variant counts as zero bytes, which the caller takes as nothing to fetch.
    if (!variant) co_return 0;
    co_return co_await MyAAManager::Instance()->RequestDownLoad(level.UniqueName, variant->AAReference, {}, {});
}

}  // namespace

engine::Task<> GameManager::DownLoadLevel() {
    const int count = levelCount();
    if (count < 3) co_return;
    const auto& unlock = SO_ModuleUnlockByLevel::Instance()->UnlockDic();
    const auto cup = unlock.find(ModuleUnlockByLevelEnum::ResultBossCup);
    const auto& bosses = SO_AboutBoss::Instance()->bossLevelList;
    // The test for a positive interval comes before the modulo and guards it against zero. With an
    // interval of 5 and 4 bosses, level count 10 is a boss turn and picks entry 10 / 5 % 4 = 2.
    if (cup != unlock.end() && cup->second > 0 && count % cup->second == 0 && !bosses.empty()) {
        const LevelInfo& boss = bosses[static_cast<std::size_t>(count / cup->second) % bosses.size()];
        // A result above zero ends the call, so the boss level goes ahead of the normal ones and
        // one call handles one batch.
        if (co_await RequestLevel(boss) > 0) co_return;
    }
    const std::vector<LevelInfo>& order = SO_NormalLevel::Instance()->CurrentOrderLevel();
    // Starts at the fifth level of the order. A zero result moves on to the next level.
    for (std::size_t i = 4; i < order.size(); ++i)
        if (co_await RequestLevel(order[i]) > 0) co_return;
}

float GameManager::GetDownLoadProgress() const {
    double done = 0, total = 0;
    for (const auto& [name, info] : MyAAManager::Instance()->AADownLoadRequestDic) {
        const double size = static_cast<double>(info.size);
        // Weighted by size: a finished 30 MB entry and a 10 MB one at half give 35 / 40 = 0.875. A
        // finished entry counts in full without asking its handle.
        done += size * (info.isTotalFinish ? 1.0 : info.handle.PercentComplete());
        total += size;
    }
    return total > 0 ? static_cast<float>(done / total) : 0.0f;
}

void GameManager::DownLoadCheckFinish() {
    // With no requests at all this stays true, although GetDownLoadProgress reports 0 in that
    // case.
    bool finished = true;
    for (const auto& [name, info] : MyAAManager::Instance()->AADownLoadRequestDic) finished = finished && info.isTotalFinish;
    loadingDataForDownload.isDone = finished;
}
