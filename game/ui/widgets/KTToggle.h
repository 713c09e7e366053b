#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/ui/widgets/SoundEffectType.h"

namespace engine {
class AudioClip;
class Graphic;
}  // namespace engine

// The game's toggle: one value callback, graphics faded in while on, a click sound when switched on.
class KTToggle : public engine::Toggle {
public:
    void Awake() override;
    void OnEnable() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Replaces the callback.
    void AddOnValueChange(std::function<void(bool)> callback);

    std::function<void(bool)> onValueChange;
    bool isRegister = false;
    std::vector<engine::Ref<engine::Graphic>> graphicArray;
    engine::Ref<engine::AudioClip> soundEffectClip;
    SoundEffectTypeEnum soundEffectType = SoundEffectTypeEnum::None;

private:
    void OnValueChanged(bool value);
};
