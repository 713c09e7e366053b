/*
 * Forwards to the generic tween builders, passing the renderer as owner along with its colour
 * field, which BuildMesh reads for the vertex colours.
 */
#include "engine/render/sprites/SpriteTweens.h"

#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tweener DOColor(SpriteRenderer& renderer, Color endValue, float duration) {
    return Tweens::ToColorOf(renderer, renderer.color, endValue, duration);
}

Tweener DOFade(SpriteRenderer& renderer, float endValue, float duration) {
    return Tweens::ToAlphaOf(renderer, renderer.color, endValue, duration);
}

}  // namespace engine
