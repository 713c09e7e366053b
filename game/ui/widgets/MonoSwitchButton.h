#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class KTUIButton;

// An on/off switch: a click flips Value at once and slides the knob; the open background follows the knob.
class MonoSwitchButton : public engine::Component {
public:
    void Init(bool firstValue, std::function<void(bool)> onClick);

    engine::Ref<engine::RectTransform> rectTransform_image_light;
    engine::Ref<KTUIButton> button;
    bool isOverridePos = false;
    float leftPos = 0;
    float rightPos = 0;
    engine::Ref<engine::GameObject> obj_background_open;
    float left = 0;
    float right = 0;
    bool Value = false;
    std::function<void(bool)> onClick;
    engine::TweenHandle tween_light;

private:
    void OnClickSwitch();
    void Move(bool on);
};
