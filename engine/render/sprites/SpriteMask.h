#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

// A shape that limits where masked sprite renderers show: the pixels of its sprite whose alpha is above
// alphaCutoff, placed like a sprite renderer's. It draws nothing itself; each camera marks the masks it sees
// before its sprites.
class SpriteMask : public Renderer {
public:
    SpriteMask();

    Ref<Sprite> sprite;
    float alphaCutoff = 0.2f;

    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;
    StencilUse stencilUse() const override { return StencilUse::MarkMask; }
};

}  // namespace engine
