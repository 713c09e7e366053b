/*
 * Puts a time gate, a sound and a single callback behind the engine button's click event, and
 * spreads its colour tint to extra graphics.
 */
#include "game/ui/widgets/KTUIButton.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransform.h"

void KTUIButton::Awake() {
    engine::Button::Awake();
    onClick.AddListener([this] { OnClickButton(); });
}

void KTUIButton::AddListener(std::function<void()> clickAction) { clickCallBack = std::move(clickAction); }

KTUIButton& KTUIButton::SetBlockClickTimeGap(float time) {
    blockClickTimeGap = time;
    return *this;
}

void KTUIButton::OnClickButton() {
    const float now = engine::Time::realtimeSinceStartup();
    // A dropped click leaves lastClickTime alone, so rapid tapping does not extend the block. With
    // a gap of 0.2 and a click accepted at 10.0, one at 10.15 is dropped and one at 10.25 passes.
    if (now - lastClickTime < blockClickTimeGap) return;
    lastClickTime = now;
    RaiseClickSound(this, soundEffectType, soundEffectClip.get());
    if (clickCallBack) clickCallBack();
}

void KTUIButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    // The base call has already handled the button's own transition; the extra graphics follow
    // only in colour tint mode.
    if (transitionGraphicArray.empty() || transition != Transition::ColorTint) return;
    const engine::Color tint = StateColor(state) * colors.colorMultiplier;
    for (const auto& graphic : transitionGraphicArray)
        if (graphic) graphic->CrossFadeColor(tint, instant ? 0.0f : colors.fadeDuration, true, true);
}
