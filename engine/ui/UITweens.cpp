/*
 * Shortcuts that tween one property of a UI component. Each passes a getter and a setter for the
 * property to Tweens and makes the component the tween's target, so the bare pointers held by the
 * lambdas are used only while the component lives. Where the component has a setter, the tween
 * writes through it; plain fields are written directly.
 */
#include "engine/ui/UITweens.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/TextGraphic.h"
#include "engine/ui/widgets/Slider.h"

namespace engine {

Tweener DOAnchorPos(RectTransform& rect, Vector2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, endValue,
                      duration)
        .SetTarget(rect);
}

// The setter reads y afresh on every update, so this can play beside DOAnchorPosY. If x has
// reached 50 and the other tween has moved y to 40, it writes {50, 40} and y is not pulled back.
Tweener DOAnchorPosX(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition().x; },
                      [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, endValue, duration)
        .SetTarget(rect);
}

Tweener DOAnchorPosY(RectTransform& rect, float endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition().y; },
                      [r](float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); }, endValue, duration)
        .SetTarget(rect);
}

Tweener DOAnchorPos3D(RectTransform& rect, Vector3 endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->anchoredPosition3D(); }, [r](Vector3 v) { r->SetAnchoredPosition3D(v); },
                      endValue, duration)
        .SetTarget(rect);
}

Tweener DOSizeDelta(RectTransform& rect, Vector2 endValue, float duration) {
    RectTransform* r = &rect;
    return Tweens::To([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, endValue, duration)
        .SetTarget(rect);
}

// Color is a plain field of Graphic, so the tween writes it in place. DOFade below touches only
// its alpha, but a DOColor playing at the same time writes the alpha too.
Tweener DOColor(Graphic& graphic, Color endValue, float duration) {
    return Tweens::ToColorOf(graphic, graphic.color, endValue, duration);
}

Tweener DOFade(Graphic& graphic, float endValue, float duration) {
    return Tweens::ToAlphaOf(graphic, graphic.color, endValue, duration);
}

// The group has its own alpha, so this fades without changing the color of any graphic under it.
Tweener DOFade(CanvasGroup& group, float endValue, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, endValue, duration).SetTarget(group);
}

// Uses SetValue, not the variant without notification that loading uses, so each step counts as a
// change of the slider's value.
Tweener DOValue(Slider& slider, float endValue, float duration) {
    Slider* s = &slider;
    return Tweens::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, endValue, duration)
        .SetTarget(slider);
}

// The getter returns a copy of the text, so the start text the tween works from is not altered as
// the label is written over.
Tweener DOText(TextGraphic& label, std::string endValue, float duration, bool richTextEnabled,
               ScrambleMode scrambleMode, std::string scrambleChars) {
    TextGraphic* l = &label;
    return Tweens::ToText([l] { return l->text; }, [l](std::string t) { l->text = std::move(t); }, std::move(endValue),
                          duration, richTextEnabled, scrambleMode, std::move(scrambleChars))
        .SetTarget(label);
}

}  // namespace engine
