#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// How a sprite renderer meets the sprite masks its camera sees.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A sprite in the scene: its rectangle around the pivot in the object's plane, tinted by `color`, mirrored by
// the flips, drawn by every camera that sees its layer among the transparent draws in its sorting order (and
// between a camera's canvases by that order). Starts with the built-in "Sprites/Default" material.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    Ref<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;
    StencilUse stencilUse() const override;
};

}  // namespace engine
