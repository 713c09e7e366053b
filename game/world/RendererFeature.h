#pragma once

#include "engine/render/ScriptableRenderer.h"

// One of the game's own render passes on the renderer data asset; content names its class:
// {"type": "RadialBlur", ...its fields}. The pipeline creates it when the asset is installed.
class RendererFeature : public engine::ScriptableRendererFeature {
public:
    ~RendererFeature() override;
};
