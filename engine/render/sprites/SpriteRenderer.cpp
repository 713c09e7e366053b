/*
 * Feeds the renderer's fields to the shared quad code and translates its mask setting for the
 * stencil. Mesh and bounds pass the same flips, so they stay in step; the camera is ignored, so
 * each one gets the same geometry.
 */
#include "engine/render/sprites/SpriteRenderer.h"

#include "engine/render/sprites/SpriteQuad.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    SpriteQuad::Start(*this, "Sprites/Default");
}

bool SpriteRenderer::BuildMesh(const Camera&, RenderMesh& out) {
    return SpriteQuad::Build(*this, sprite.get(), flipX, flipY, color, out);
}

Bounds SpriteRenderer::bounds() const { return SpriteQuad::WorldBounds(*this, sprite.get(), flipX, flipY); }

StencilUse SpriteRenderer::stencilUse() const {
    switch (maskInteraction) {
        case SpriteMaskInteraction::VisibleInsideMask: return StencilUse::InsideMask;
        case SpriteMaskInteraction::VisibleOutsideMask: return StencilUse::OutsideMask;
        case SpriteMaskInteraction::None: break;
    }
    return StencilUse::None;
}

}  // namespace engine
