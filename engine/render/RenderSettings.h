#pragma once

#include <memory>
#include <vector>

#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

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

    // Linear from the start to the end distance; exponential exp(-density × distance), exponential squared
    // exp(-(density × distance)²).
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.7f, 0.75f, 0.8f, 1};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;

    Color skyTopColor{0.22f, 0.45f, 0.85f, 1};
    Color skyHorizonColor{0.75f, 0.83f, 0.92f, 1};
    Color skyBottomColor{0.35f, 0.33f, 0.3f, 1};
    // What a camera clearing to the sky draws behind everything, a triangle over the whole picture given in
    // clip space (a full-target pass draws it as it is); empty for the gradient above. A material of the built-in "Sky" shader gives the gradient its "_TopColor",
    // "_HorizonColor" and "_BottomColor", which the sky-box ambient then follows too.
    std::shared_ptr<Material> skybox;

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
