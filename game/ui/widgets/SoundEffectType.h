#pragma once

#include <any>

namespace engine {
class AudioClip;
}

// Which click sound a button or toggle raises.
enum class SoundEffectTypeEnum { None = 0, Click = 1, Custom = 2 };

// Raises the click sound through the sound event: the shared "button_click" or the widget's own clip.
void RaiseClickSound(const std::any& sender, SoundEffectTypeEnum type, engine::AudioClip* clip);
