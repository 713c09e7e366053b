/*
 * Draws a sprite's quad with the mask shader and passes the alpha threshold to it through the
 * property block.
 */
#include "engine/render/sprites/SpriteMask.h"

#include "engine/render/sprites/SpriteQuad.h"

namespace engine {

SpriteMask::SpriteMask() {
    SpriteQuad::Start(*this, "Hidden/SpriteMask");
}

bool SpriteMask::BuildMesh(const Camera&, RenderMesh& out) {
    if (!SpriteQuad::Build(*this, sprite.get(), false, false, Color::white(), out)) return false;
    // Written at each build, so a changed alphaCutoff takes effect with the next one.
    MaterialPropertyBlock block;
    GetPropertyBlock(block);
    block.SetFloat("_Cutoff", alphaCutoff);
    SetPropertyBlock(block);
    return true;
}

Bounds SpriteMask::bounds() const { return SpriteQuad::WorldBounds(*this, sprite.get(), false, false); }

}  // namespace engine
