#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "game/ui/widgets/SoundEffectType.h"

namespace engine {
class AudioClip;
class Graphic;
class RectTransform;
}  // namespace engine

// The game's button: one click callback, clicks closer than blockClickTimeGap (real time) to the last
// accepted one are dropped, and an accepted click raises its sound before the callback. Extra graphics take the
// button's state tint along with its target graphic.
class KTUIButton : public engine::Button {
public:
    using SoundEffectTypeEnum = ::SoundEffectTypeEnum;

    void Awake() override;
    // Replaces the callback; callbacks do not accumulate.
    void AddListener(std::function<void()> clickAction);
    KTUIButton& SetBlockClickTimeGap(float time);

    engine::Ref<engine::AudioClip> soundEffectClip;
    SoundEffectTypeEnum soundEffectType = SoundEffectTypeEnum::None;
    engine::Ref<engine::RectTransform> rectTransform;
    std::function<void()> clickCallBack;
    float lastClickTime = 0;
    float blockClickTimeGap = 0.2f;
    std::vector<engine::Ref<engine::Graphic>> transitionGraphicArray;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void OnClickButton();
};
