#pragma once

namespace engine {
class Camera;
}  // namespace engine

// The device tier that selects level variants, effects and render scale.
enum class FpsLevel : int { Low = 0, Mid = 1, High = 2, Best = 3 };

// The device performance tier. Until the SDK layer is built it only derives the tier; quality presets are
// not applied.
class PerformanceTool {
public:
    static inline FpsLevel currentFpsLevel = FpsLevel::Low;

    // The stored tier when it is 0..3, else the tier of the stored score (a memory of at most 5999 MB caps it
    // at Mid); the tier is stored. The camera is the one whose quality the tier will set.
    static void InitPerformanceLevelByNewScore(engine::Camera* camera);

    static constexpr const char* PERFORMANCE_SCORE = "PERFORMANCE_SCORE";
    static constexpr const char* PERFORMANCE_CURRENT_LEVEL = "PERFORMANCE_CURRENT_LEVEL";
};
