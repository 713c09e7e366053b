/*
 * Turns a pointer position or a value set by code into a clamped slider value and places the fill
 * and handle to match. Presses and drags go through UpdateDrag to a 0..1 position, then through
 * SetNormalizedValue to Set, which stores the value, updates the visuals and reports the change.
 */
#include "engine/ui/widgets/Slider.h"

#include <cmath>

#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float value) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // NaN and infinities become the lower end, because clamping cannot bring a NaN into range.
    float v = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal ends leave no length to divide by.
    if (minValue == maxValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue, maxValue, value)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly, so bringing the starting value into range is not reported; the visuals
    // are then refreshed even if nothing changed.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Set(float value, bool sendCallback) {
    const float v = ClampValue(value);
    // Compared after clamping and rounding: with wholeNumbers, dragging from 3.1 to 3.4 stays at 3
    // and reports nothing.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->fillAmount = n;
        } else if (reversed()) {
            // At n = 0.25 a reversed fill spans 0.75 to 1 of its parent, growing from the far end.
            min[a] = 1.0f - n;
        } else {
            max[a] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 min = Vector2::zero();
        Vector2 max = Vector2::one();
        // Equal anchors pin the handle to a point along the axis, while it still spans the parent
        // across it.
        min[a] = max[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = nullptr;
    if (fillRect && fillRect->parent()) area = dynamic_cast<RectTransform*>(fillRect->parent());
    if (!area && handleRect && handleRect->parent()) area = dynamic_cast<RectTransform*>(handleRect->parent());
    if (!area) return;
    const Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera(),
                                                                  local)) {
        return;
    }
    // For an area starting at -80 and 160 long, a local position of 40 gives (40 + 80) / 160 =
    // 0.75, or 0.25 when reversed.
    const float t = Mathf::Clamp01((local[a] - r.position()[a]) / r.size()[a]);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActive() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActive() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
