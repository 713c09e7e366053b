/*
 * Picks the template of a level that suits a device tier.
 */
#include "game/race/levels/LevelInfo.h"

#include "game/sdk/performance/PerformanceTool.h"

const PerformanceLinkedLevelInfo* LevelInfo::GetCurrentInfo() const { return GetInfo(PerformanceTool::currentFpsLevel); }

const PerformanceLinkedLevelInfo* LevelInfo::GetInfo(FpsLevel tier) const {
    const PerformanceLinkedLevelInfo* found = nullptr;
    // There is no early exit, so with Low, Mid, High and tier Mid, Low is found first and Mid
    // replaces it.
    for (const PerformanceLinkedLevelInfo& info : PerformanceLinkedLevelList)
        if (info.fpsLevel <= tier) found = &info;
    return found;
}
