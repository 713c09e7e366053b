#pragma once

#include <memory>

#include "engine/assets/Sprite.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

// What a sprite renderer and a sprite mask share: the sprite's rectangle around its pivot in the object's
// space (in scene units: pixels over the sprite's pixels per unit), drawn with the sprite's texture.
class SpriteQuad {
public:
    // The quad of `sprite` for `renderer`, mirrored about the pivot by the flips, in one colour; the sprite's
    // texture goes into the renderer's property block as its main texture. False without a sprite.
    static bool Build(Renderer& renderer, const Sprite* sprite, bool flipX, bool flipY, Color color, RenderMesh& out);
    // The box around the quad in world space; zero-sized at the object without a sprite.
    static Bounds WorldBounds(const Renderer& renderer, const Sprite* sprite, bool flipX, bool flipY);
    // A new renderer's start: the one shared material of a built-in shader, and no shadows (flat pictures).
    static void Start(Renderer& renderer, const char* shaderName);
};

}  // namespace engine
