#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
}

// A bar gauge: the foreground's width is the value's share of the background's width.
class KTShapeSlider : public engine::Component {
public:
    void Awake() override;

    // Clamped to 0..1.
    void SetValue(float value);
    engine::TweenHandle DoValue(float endValue, float time);
    // Takes the full size again after the bar's layout changed.
    void OnRectSizeChange();

    engine::Ref<engine::Graphic> rect_background;
    engine::Ref<engine::Graphic> rect_foreground;
    float Value = 0;
    engine::Vector2 v2;    // the foreground's current size
    engine::Vector2 size;  // full width from the background, height from the foreground
};
