/*
 * Adds a replaceable callback, fading graphics and a click sound to the engine's toggle. Value
 * changes and enabling both run through OnValueChanged.
 */
#include "game/ui/widgets/KTToggle.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/graphics/Graphic.h"

void KTToggle::Awake() {
    engine::Toggle::Awake();
    // Keeps a repeated Awake from subscribing a second time, which would run the callback twice
    // per change.
    if (isRegister) return;
    onValueChanged.AddListener([this](bool value) { OnValueChanged(value); });
    isRegister = true;
}

void KTToggle::OnEnable() {
    engine::Toggle::OnEnable();
    // Brings the graphics in line with the current value; the callback runs too, even though
    // nothing changed.
    OnValueChanged(isOn());
}

void KTToggle::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Toggle::OnPointerClick(eventData);
    // Read after the base class has handled the click, so this is the resulting state.
    if (isOn()) RaiseClickSound(this, soundEffectType, soundEffectClip.get());
}

void KTToggle::AddOnValueChange(std::function<void(bool)> callback) { onValueChange = std::move(callback); }

void KTToggle::OnValueChanged(bool value) {
    if (onValueChange) onValueChange(value);
    for (const auto& graphic : graphicArray) {
        if (graphic) graphic->CrossFadeAlpha(value ? 1.0f : 0.0f, 0.1f, true);
    }
}
