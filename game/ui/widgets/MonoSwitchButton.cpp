/*
 * Runs an on/off switch whose knob slides between two x positions. Init must come first, since it
 * sets the end positions and hooks up the click; each click then flips Value, starts the slide and
 * reports the new value.
 */
#include "game/ui/widgets/MonoSwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/widgets/KTUIButton.h"

void MonoSwitchButton::Init(bool firstValue, std::function<void(bool)> callback) {
    left = isOverridePos ? leftPos : 0;
    // Without overridden positions the knob travels its own width: one 40 wide moves between 0 and
    // 40.
    right = isOverridePos ? rightPos : rectTransform_image_light->sizeDelta().x;
    onClick = std::move(callback);
    Value = firstValue;
    button->SetBlockClickTimeGap(0.2f).AddListener([this] { OnClickSwitch(); });
    engine::Vector2 knob = rectTransform_image_light->anchoredPosition();
    // The first state is placed at once, without a slide or a callback.
    rectTransform_image_light->SetAnchoredPosition({Value ? right : left, knob.y});
    if (obj_background_open) obj_background_open->SetActive(Value);
}

void MonoSwitchButton::OnClickSwitch() {
    Value = !Value;
    Move(Value);
    // Called while the knob is still moving; the background follows only when the slide completes.
    if (onClick) onClick(Value);
}

// A new movement kills the running one where it stands; its background change never happens.
void MonoSwitchButton::Move(bool on) {
    tween_light.Kill();
    engine::Ref<engine::GameObject> background = obj_background_open;
    tween_light = engine::DOAnchorPosX(*rectTransform_image_light, on ? right : left, 0.2f)
                      .SetEase(engine::Ease::OutSine)
                      .OnComplete([background, on] {
                          if (background) background->SetActive(on);
                      });
}
