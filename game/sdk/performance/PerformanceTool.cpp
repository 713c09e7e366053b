/*
 * Picks a device tier, stores it and turns it into renderer settings. Start-up takes the stored
 * tier or derives one from the score, and later changes go through SetQuality; both paths end in
 * Apply followed by AutoDynamicSetResolution. The resolution is computed from the captured screen
 * size, so that capture has to happen before the first resolution change.
 */
#include "game/sdk/performance/PerformanceTool.h"

#include <array>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/QualitySettings.h"
#include "engine/storage/Prefs.h"
#include "game/frame/managers/Frame.h"

namespace {

// Indexed by the numeric value of FpsLevel, so the order must match the enum and a new tier needs
// an entry here.
constexpr std::array<const char*, 4> TierPipelines = {"DrawpathAsset_low", "DrawpathAsset_mid", "DrawpathAsset_high",
                                                      "DrawpathAsset_best"};

void CaptureScreen() {
    PerformanceTool::ScreenWidth = engine::DeviceInfo::ScreenWidth();
    PerformanceTool::ScreenHeight = engine::DeviceInfo::ScreenHeight();
}

}  // namespace

void PerformanceTool::InitPerformanceLevelByNewScore(engine::Camera* camera) {
    CaptureScreen();
    const int stored = engine::EncryptedPrefs::GetInt(PERFORMANCE_CURRENT_LEVEL, -1);
    // The -1 default falls outside this range, so a first run and an out-of-range stored value
    // both take the score path.
    if (stored >= 0 && stored <= 3) {
        currentFpsLevel = static_cast<FpsLevel>(stored);
    } else {
        // A missing score reads as -1 and therefore lands in Low. The bounds are inclusive: 60 is
        // Low, 70 is Mid and 100 is still High.
        const float score = engine::EncryptedPrefs::GetFloat(PERFORMANCE_SCORE, -1);
        FpsLevel level = score <= 60    ? FpsLevel::Low
                         : score <= 70  ? FpsLevel::Mid
                         : score <= 100 ? FpsLevel::High
                                        : FpsLevel::Best;
        // The cap only lowers: a score of 120 with 4000 MB goes from Best to Mid, while a Low
        // device stays Low.
        if (engine::DeviceInfo::SystemMemoryMB() <= 5999 && level > FpsLevel::Mid) level = FpsLevel::Mid;
        // A renderer on the processor draws a race frame in time at Mid's resolution, without HDR and shadows.
        if (engine::DeviceInfo::IsSoftwareRenderer() && level > FpsLevel::Mid) level = FpsLevel::Mid;
        currentFpsLevel = level;
        engine::EncryptedPrefs::SetInt(PERFORMANCE_CURRENT_LEVEL, static_cast<int>(level));
        engine::PlayerPrefs::SetInt(AS_PERFORMANCE, static_cast<int>(level));
    }
    Apply(currentFpsLevel, camera);
    AutoDynamicSetResolution();
}

void PerformanceTool::SetQuality(FpsLevel fpsLevel) {
    if (fpsLevel == currentFpsLevel) return;
    if (fpsLevel < FpsLevel::Low || fpsLevel > FpsLevel::Best) {
        // A tier with no settings: storing it would also make the next start choose again from the score.
        engine::Log::ErrorF("[PerformanceTool] no tier {0}, keeping the current tier", static_cast<int>(fpsLevel));
        return;
    }
    // A width of 0 means initialisation has not captured the size yet. Once captured it is kept,
    // so every tier scales from the same base and switching tiers does not compound the
    // reductions.
    if (ScreenWidth == 0) CaptureScreen();
    currentFpsLevel = fpsLevel;
    engine::EncryptedPrefs::SetInt(PERFORMANCE_CURRENT_LEVEL, static_cast<int>(fpsLevel));
    Apply(fpsLevel, Frame::MainCamera());
    AutoDynamicSetResolution();
}

void PerformanceTool::ReduceQuality() {
    if (currentFpsLevel != FpsLevel::Low) SetQuality(static_cast<FpsLevel>(static_cast<int>(currentFpsLevel) - 1));
}

// The level must be within Low to Best, because it indexes the pipeline table unchecked; both
// callers make sure of that.
void PerformanceTool::Apply(FpsLevel level, engine::Camera* camera) {
    const int tier = static_cast<int>(level);
    engine::QualitySettings::SetQualityLevel(tier);
    engine::QualitySettings::SetSoftParticles(level >= FpsLevel::High);
    // When no asset of that name is found, the pipeline in use stays and the remaining settings
    // are still applied.
    if (engine::RenderPipelineAsset* pipeline = engine::RenderPipelineAsset::Find(TierPipelines[tier])) {
        engine::QualitySettings::SetRenderPipeline(pipeline);
        engine::GraphicsSettings::SetRenderPipelineAsset(pipeline);
    }
    // Without a camera, or without this component on it, the renderer-wide settings above still
    // hold and only the camera part is skipped.
    auto* settings = camera ? camera->GetComponent<engine::CameraRenderSettings>() : nullptr;
    if (!settings) return;
    settings->renderPostProcessing = false;
    settings->antialiasing = engine::AntialiasingMode::None;
    if (level == FpsLevel::Mid) settings->antialiasingQuality = engine::AntialiasingQuality::Low;
}

void PerformanceTool::AutoDynamicSetResolution() {
    // In tenths, so the truncation to whole pixels is exact.
    const int tenths = currentFpsLevel == FpsLevel::Low ? 6 : currentFpsLevel == FpsLevel::Mid ? 8 : 10;
    // Multiplying before dividing keeps the fraction until the end: a width of 1334 at Mid gives
    // 10672 / 10, so 1067 pixels.
    const int width = ScreenWidth * tenths / 10;
    const int height = ScreenHeight * tenths / 10;
    engine::Graphics::SetResolution(width, height);
}
