#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tweener.h"

namespace engine {

class SpriteRenderer;

// The sprite renderer's colour, or only its alpha; the tween dies with the renderer's object.
Tweener DOColor(SpriteRenderer& renderer, Color endValue, float duration);
Tweener DOFade(SpriteRenderer& renderer, float endValue, float duration);

}  // namespace engine
