#pragma once

// One of the game's own render passes on the renderer data asset; content names its class:
// {"type": "RadialBlur", ...its fields}.
class RendererFeature {
public:
    virtual ~RendererFeature();
};
