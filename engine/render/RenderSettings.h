#pragma once

#include <vector>

#include "engine/core/Texture.h"
#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's environment: ambient light, fog and the sky gradient behind everything. One set is in force,
// current(); Runtime::Reset puts the defaults back.
struct RenderSettings {
    // Flat: ambientLight everywhere. Trilight: sky above, equator at the sides, ground below, by the normal.
    // Skybox: the sky gradient's colours used as the trilight.
    AmbientMode ambientMode = AmbientMode::Trilight;
    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1};
    Color ambientEquatorColor{0.4f, 0.4f, 0.4f, 1};
    Color ambientGroundColor{0.2f, 0.18f, 0.15f, 1};
    float ambientIntensity = 1.0f;

    // Only the linear mode is drawn; the others draw as linear.
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    Color skyTopColor{0.22f, 0.45f, 0.85f, 1};
    Color skyHorizonColor{0.75f, 0.83f, 0.92f, 1};
    Color skyBottomColor{0.35f, 0.33f, 0.3f, 1};

    static RenderSettings& current();
};

// One baked lighting set.
struct LightmapData {
    const Texture* lightmapColor = nullptr;
    const Texture* lightmapDir = nullptr;
    const Texture* shadowMask = nullptr;
};

// The scene's baked lighting sets, which renderers pick by lightmapIndex; cleared by Runtime::Reset.
struct LightmapSettings {
    static std::vector<LightmapData>& lightmaps();
};

// Asks the environment lighting to follow RenderSettings again; our ambient is read every frame, so there
// is nothing to rebuild.
struct DynamicGI {
    static void UpdateEnvironment() {}
};

}  // namespace engine
