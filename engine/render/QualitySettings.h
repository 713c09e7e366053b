#pragma once

#include <string>
#include <string_view>

namespace engine {

// A pipeline's switches. The presets "DrawpathAsset_low", "_mid", "_high", "_best" and "DrawpathAsset"
// exist from the start.
struct RenderPipelineAsset {
    std::string name;
    float renderScale = 1.0f;  // 0.1..2 of the screen size
    bool supportsHDR = true;
    bool supportsCameraShadows = true;
    int msaaSampleCount = 1;
    float shadowDistance = 60.0f;  // metres ahead of the camera that shadows cover
    int shadowResolution = 1024;

    // Null (and an error logged) for an unknown name.
    static RenderPipelineAsset* Find(std::string_view name);
};

// The quality tiers 0 (low) to 3 (best): each names its pipeline preset and soft particles. The pipeline in
// force is GraphicsSettings' when set, else the current tier's.
class QualitySettings {
public:
    static int GetQualityLevel();
    // Clamped to 0..3; installs the tier's pipeline preset and soft-particle switch.
    static void SetQualityLevel(int level);
    static bool softParticles();
    static void SetSoftParticles(bool on);
    static RenderPipelineAsset* renderPipeline();
    static void SetRenderPipeline(RenderPipelineAsset* asset);
};

struct GraphicsSettings {
    static RenderPipelineAsset* renderPipelineAsset();
    static void SetRenderPipelineAsset(RenderPipelineAsset* asset);
    // What draws this frame: the graphics pipeline, else the quality level's, else "DrawpathAsset".
    static const RenderPipelineAsset& current();
};

// Scale of the dynamic-resolution buffers, on top of the pipeline's render scale.
struct ScalableBufferManager {
    static void ResizeBuffers(float widthScale, float heightScale);
    static float widthScaleFactor();
    static float heightScaleFactor();
};

}  // namespace engine
