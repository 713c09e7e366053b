#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "game/sdk/performance/FpsLevel.h"

enum class ResourcesTypeKind : int { Resources = 0, Addressable = 1 };

// One tier's template of a level.
class PerformanceLinkedLevelInfo {
public:
    FpsLevel fpsLevel = FpsLevel::Low;
    ResourcesTypeKind ResourcesType = ResourcesTypeKind::Addressable;
    std::string ResourcesStagenode;
    engine::AssetReference AAReference;  // the one the load uses
};

// A level and its templates per device tier.
class LevelInfo {
public:
    int LevelID = 0;
    std::string UniqueName;
    std::vector<PerformanceLinkedLevelInfo> PerformanceLinkedLevelList;

    // The last variant, in list order, made for the current tier or a lower one; null when none is.
    const PerformanceLinkedLevelInfo* GetCurrentInfo() const;
    const PerformanceLinkedLevelInfo* GetInfo(FpsLevel tier) const;
};

class BossLevelInfo : public LevelInfo {};
