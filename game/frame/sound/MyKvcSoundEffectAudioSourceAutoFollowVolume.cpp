/*
 * Drives one audio source whose volume is a product of its own ratio, the manager's effect volume,
 * the caller's value and the turn-down factor. Init has to come first, because SetVolume uses the
 * source and manager it binds. Afterwards the manager pushes turn-down changes in through
 * OnStateChange.
 */
#include "game/frame/sound/MyKvcSoundEffectAudioSourceAutoFollowVolume.h"

#include "engine/tween/Tweens.h"
#include "game/frame/sound/SoundManager.h"

void MyKvcSoundEffectAudioSourceAutoFollowVolume::Init(engine::AudioSource* source) {
    audioSource = source;
    source->SetEnabled(true);
    soundManager = SoundManager::Instance();
    state = soundManager->CurrentState;
    soundManager->RegisterKvcAudioSource(this);
}

void MyKvcSoundEffectAudioSourceAutoFollowVolume::SetVolume(float value) {
    const float turnDown = state == KvcAudioSourceTurnUpOrDownState::TurnDown ? 1.0f / 3.0f : 1.0f;
    // With ratio 1, effect volume 0.6 and value 0.5 the source gets 0.3, or 0.1 while turned down.
    audioSource->SetVolume(selfRatio * (soundManager->SoundEffectVolume() * value * turnDown));
}

float MyKvcSoundEffectAudioSourceAutoFollowVolume::volume() const { return audioSource->volume(); }
bool MyKvcSoundEffectAudioSourceAutoFollowVolume::isPlaying() const { return audioSource->isPlaying(); }
engine::AudioClip* MyKvcSoundEffectAudioSourceAutoFollowVolume::clip() const { return audioSource->clip(); }
void MyKvcSoundEffectAudioSourceAutoFollowVolume::SetClip(engine::AudioClip* clip) { audioSource->SetClip(clip); }
float MyKvcSoundEffectAudioSourceAutoFollowVolume::pitch() const { return audioSource->pitch(); }
void MyKvcSoundEffectAudioSourceAutoFollowVolume::SetPitch(float pitch) { audioSource->SetPitch(pitch); }

void MyKvcSoundEffectAudioSourceAutoFollowVolume::Play() {
    if (audioSource && audioSource->enabled()) audioSource->Play();
}

void MyKvcSoundEffectAudioSourceAutoFollowVolume::Stop() {
    if (audioSource && audioSource->enabled()) audioSource->Stop();
}

void MyKvcSoundEffectAudioSourceAutoFollowVolume::ForceChangeVolume(float value) { audioSource->SetVolume(value); }

void MyKvcSoundEffectAudioSourceAutoFollowVolume::OnStateChange(KvcAudioSourceTurnUpOrDownState newState) {
    // A repeated state has to stop here, or the line below would multiply the volume by 3 again.
    // TurnDown is the greater value, so going to it divides: 0.9 becomes 0.3.
    if (newState == state) return;
    const float current = audioSource->volume();
    audioSource->SetVolume(newState > state ? current / 3.0f : current * 3.0f);
    state = newState;
}

void MyKvcSoundEffectAudioSourceAutoFollowVolume::SetAudioEnable(bool isEnable) {
    if (!audioSource) return;
    audioSource->SetEnabled(isEnable);
    selfRatio = 0.0f;
    if (isEnable) {
        // The tween moves only selfRatio; the source grows louder as SetVolume is called again
        // during the rise.
        engine::Tweens::To([this] { return selfRatio; }, [this](float ratio) { selfRatio = ratio; }, 1.0f, 5.0f)
            .SetTarget(*this);
    }
}

MyKvcSoundEffectAudioSourceAutoFollowVolume* MyKvcSoundEffectAudioSourceAutoFollowVolume::SetRatio(float ratio) {
    selfRatio = ratio;
    return this;
}
