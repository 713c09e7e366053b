#include "game/ui/widgets/KTUIButton.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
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
    if (now - lastClickTime < blockClickTimeGap) return;
    lastClickTime = now;
    RaiseClickSound(this, soundEffectType, soundEffectClip.get());
    if (clickCallBack) clickCallBack();
}
