#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/frame/sound/KvcAudioSourceTurnUpOrDownState.h"

class SoundManager;

// One pooled vehicle source whose loudness follows the effect volume, its own ratio and the sound manager's
// turn-down state. The vehicle writes its volume and pitch every frame.
class MyKvcSoundEffectAudioSourceAutoFollowVolume : public engine::Component {
public:
    // Binds and enables the source, takes the manager's current turn-down state and registers with it.
    void Init(engine::AudioSource* source);

    // Source volume = selfRatio × effect volume × value, a third of that while turned down.
    void SetVolume(float value);
    float volume() const;
    bool isPlaying() const;
    engine::AudioClip* clip() const;
    void SetClip(engine::AudioClip* clip);
    float pitch() const;
    void SetPitch(float pitch);

    // Only when the source exists and is enabled.
    void Play();
    void Stop();
    // Sets the source volume as given, past every factor.
    void ForceChangeVolume(float value);
    // Rescales the current volume at once: down to a third when turning down, back up when turning up.
    void OnStateChange(KvcAudioSourceTurnUpOrDownState newState);
    // Switches the source; the ratio drops to 0 and, when enabling, rises back to 1 over 5 s.
    void SetAudioEnable(bool isEnable);
    MyKvcSoundEffectAudioSourceAutoFollowVolume* SetRatio(float ratio);

    KvcAudioSourceTurnUpOrDownState state = KvcAudioSourceTurnUpOrDownState::None;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<SoundManager> soundManager;
    float selfRatio = 1.0f;
};
