#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;
class TextGraphic;

// Tweens of UI properties. Each has the component as its target: it dies with the component's object, and
// Tweens::Kill(component) (DOKill for a rect) stops it.

Tweener DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration);
Tweener DOAnchorPosX(RectTransform& rect, float endValue, float duration);
Tweener DOAnchorPosY(RectTransform& rect, float endValue, float duration);
Tweener DOAnchorPos3D(RectTransform& rect, Vector3 endValue, float duration);
Tweener DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration);

// The graphic's colour, or only its alpha.
Tweener DOColor(Graphic& graphic, Color endValue, float duration);
Tweener DOFade(Graphic& graphic, float endValue, float duration);
Tweener DOFade(CanvasGroup& group, float endValue, float duration);

// Through SetValue, so the slider clamps every step and reports it.
Tweener DOValue(Slider& slider, float endValue, float duration);

// The label's text written out over the duration (see Tweens::ToText).
Tweener DOText(TextGraphic& label, std::string endValue, float duration, bool richTextEnabled = true,
               ScrambleMode scrambleMode = ScrambleMode::None, std::string scrambleChars = {});

}  // namespace engine
