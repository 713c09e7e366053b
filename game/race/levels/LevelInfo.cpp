#include "game/race/levels/LevelInfo.h"

#include "engine/assets/Fields.h"
#include "game/sdk/performance/PerformanceTool.h"

SR_FIELDS(PerformanceLinkedLevelInfo, fpsLevel, ResourcesType, ResourcesStagenode, AAReference)
SR_FIELDS(LevelInfo, LevelID, UniqueName, PerformanceLinkedLevelList)
SR_FIELDS_BASE(BossLevelInfo, LevelInfo)

const PerformanceLinkedLevelInfo* LevelInfo::GetCurrentInfo() const { return GetInfo(PerformanceTool::currentFpsLevel); }

const PerformanceLinkedLevelInfo* LevelInfo::GetInfo(FpsLevel tier) const {
    const PerformanceLinkedLevelInfo* found = nullptr;
    for (const PerformanceLinkedLevelInfo& info : PerformanceLinkedLevelList)
        if (info.fpsLevel <= tier) found = &info;
    return found;
}
