/*
 * Settles the device tier once and stores it, so later starts reuse the stored value and a changed
 * score has no effect while that value is valid.
 */
#include "game/sdk/PerformanceTool.h"

#include <algorithm>

#include "engine/platform/DeviceInfo.h"
#include "engine/storage/Prefs.h"

void PerformanceTool::InitPerformanceLevelByNewScore(engine::Camera*) {
    const int stored = engine::EncryptedPrefs::GetInt(PERFORMANCE_CURRENT_LEVEL, -1);
    if (stored >= 0 && stored <= 3) {
        currentFpsLevel = static_cast<FpsLevel>(stored);
    } else {
        const float score = engine::EncryptedPrefs::GetFloat(PERFORMANCE_SCORE, 0);
        FpsLevel level = score <= 60 ? FpsLevel::Low : score <= 70 ? FpsLevel::Mid : score <= 100 ? FpsLevel::High
                                                                                                 : FpsLevel::Best;
        // The cap only lowers: a score of 90 gives High, which 4000 MB of memory reduces to Mid,
        // while Low stays Low.
        if (engine::DeviceInfo::SystemMemoryMB() <= 5999) level = std::min(level, FpsLevel::Mid);
        currentFpsLevel = level;
    }
    engine::EncryptedPrefs::SetInt(PERFORMANCE_CURRENT_LEVEL, static_cast<int>(currentFpsLevel));
}
