#pragma once

#include "game/sdk/performance/FpsLevel.h"

namespace engine {
class Camera;
}  // namespace engine

// The device tier and the graphics settings it sets: the renderer's quality level, soft particles and
// pipeline preset, the main camera's post-processing and anti-aliasing, and the screen resolution the
// renderer draws at (whole pixels, scaled onto the window or the off-screen picture). The tier is stored, so
// later runs start from the same choice.
class PerformanceTool {
public:
    static constexpr const char* PERFORMANCE_CURRENT_LEVEL = "PERFORMANCE_CURRENT_LEVEL";
    static constexpr const char* PERFORMANCE_SCORE = "PERFORMANCE_SCORE";
    static constexpr const char* AS_PERFORMANCE = "as_performance";

    static inline FpsLevel currentFpsLevel = FpsLevel::Low;
    // The screen size found at start-up, before any resolution change.
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;

    // The stored tier when it is 0..3; else the tier of the stored score (at most 60 Low, 70 Mid, 100 High,
    // above Best; a memory of at most 5999 MB or a software renderer caps it at Mid), which is stored, with a plain copy. Then the
    // tier's settings are applied; `camera` (may be null) is the one whose settings the tier sets.
    static void InitPerformanceLevelByNewScore(engine::Camera* camera);
    // Switches to `fpsLevel`, stores it and applies it to the frame's main camera; nothing when it is current.
    static void SetQuality(FpsLevel fpsLevel);
    // One tier lower, unless the tier is Low.
    static void ReduceQuality();
    static FpsLevel CurrentFpsLevel() { return currentFpsLevel; }
    // Full size from High up; 0.8 of it at Mid, 0.6 at Low.
    static void AutoDynamicSetResolution();
    // Below High the vehicle casts no shadow. `isPlayerCar` is not used.
    template <class Car>
    static void SetShadowByPerformanceLevel(Car& car, bool isPlayerCar) {
        (void)isPlayerCar;
        if (currentFpsLevel < FpsLevel::High) car.SetShadowMode(false);
    }

private:
    static void Apply(FpsLevel level, engine::Camera* camera);
};
