/*
 * Draws one value as the width of a foreground bar, set directly or tweened. Both ways end in
 * SetValue, which relies on the size measured beforehand.
 */
#include "game/ui/widgets/KTShapeSlider.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransform.h"

void KTShapeSlider::Awake() {
    // Measured first, because SetValue multiplies by size and would otherwise give the bar zero
    // width.
    OnRectSizeChange();
    SetValue(Value);
}

// Updates only the stored size; the bar itself keeps its width until the next SetValue.
void KTShapeSlider::OnRectSizeChange() {
    if (!rect_background || !rect_foreground) return;
    size = {rect_background->rectTransform()->rect().width, rect_foreground->rectTransform()->rect().height};
}

void KTShapeSlider::SetValue(float value) {
    Value = std::clamp(value, 0.0f, 1.0f);
    if (!rect_foreground) return;
    v2 = {size.x * Value, size.y};
    engine::RectTransform* bar = rect_foreground->rectTransform();
    bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, v2.x);
}

engine::TweenHandle KTShapeSlider::DoValue(float endValue, float time) {
    // The tween starts from the current Value and passes each step through SetValue, so the bar
    // and Value move together.
    return engine::Tweens::To([this] { return Value; }, [this](float v) { SetValue(v); }, std::clamp(endValue, 0.0f, 1.0f),
                              time)
        .SetTarget(*this);
}
