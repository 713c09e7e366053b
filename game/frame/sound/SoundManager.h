#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Vector3.h"
#include "game/frame/events/KTEventArgs.h"
#include "game/frame/sound/KvcAudioSourceTurnUpOrDownState.h"
#include "game/frame/singletons/MonoSingleton.h"
#include "game/frame/tables/SO_CacheClipData.h"

class MyKvcSoundEffectAudioSourceAutoFollowVolume;

// The game's one audio service, kept for the whole run: the listener, a looping music source, an effect
// source on the child "EffectSource", the stored music and effect volumes, effects and music by clip name,
// and the pool of 3D vehicle sources.
class SoundManager : public MonoSingleton<SoundManager> {
public:
    using Follower = MyKvcSoundEffectAudioSourceAutoFollowVolume;

    static constexpr const char* SOUND_EFFECT_BUTTON_CLICK = "button_click";
    static constexpr const char* SOUND_EFFECT_DIE = "die";
    static constexpr const char* SOUND_EFFECT_GET_REWARD = "get_reward";
    static constexpr const char* SOUND_EFFECT_NOS = "nos";
    static constexpr const char* SOUND_EFFECT_SHIELD_BROKE = "shield_broke";
    static constexpr const char* SOUND_EFFECT_SLIDER_GROW = "slider_grow";
    static constexpr const char* SOUND_EFFECT_UPGRADE = "upgrade";
    static constexpr const char* SOUND_EFFECT_CURRENCY = "currency";
    static constexpr const char* MUSIC_BGM_NORMAL = "bgm_normal";
    static constexpr const char* MUSIC_BGM_LEVEL = "bgm_level";
    static constexpr const char* MUSIC_BGM_BOSS = "bgm_boss";
    static constexpr const char* ENGINE = "engine";
    static constexpr const char* PASS_LEVEL = "finish";
    static constexpr const char* TOUCH = "clip";
    static constexpr const char* BIKE = "bike";
    static constexpr const char* DROPSTONE = "stone_drop";

    static constexpr const char* MusicVolumeKey = "MusicVolumeKey";
    static constexpr const char* SoundEffectVolumeKey = "SoundEffectVolumeKey";
    // Free vehicle sources kept in the pool; more are destroyed when the next one is taken.
    static constexpr std::size_t MaxPooledSources = 48;

    // Persist, load the clip cache, add the listener and both sources, restore the stored volumes (the music
    // from stored / 0.4), listen for Sound_PlayEffect.
    void Awake() override;
    void OnDestroy() override;

    // Volumes 0..1 on the sources. Every set raises its event and stores the value: the music its limited
    // value, the effects the value as passed.
    float MusicVolume() const;
    void SetMusicVolume(float value);
    float SoundEffectVolume() const;
    void SetSoundEffectVolume(float value);

    // Effects on the effect source; a name with "/" plays nothing; `volume` has no effect.
    void PlaySoundEffect(const std::string& name, float volume = 1.0f);
    void PlaySoundEffect(engine::AudioClip* clip, float volume);
    // Once with volume scale `va`, the effect source's volume when negative.
    void PlayEff(engine::AudioClip* clip, float va);
    void OnPlaySoundEffect(const std::any& sender, const KTEventArgs& args);
    void AudioAtPoint(const std::string& name, engine::Vector3 position);
    void AudioSourceOther(engine::GameObject* obj, const std::string& name);
    void ChangeEngineSound(float vol, float pitch);

    // Music, on the music source.
    void AudioSwitch(const std::string& clipName, bool sameReplay);
    void AudioPlay(const std::string& name, bool isLoop);
    void AudioPlay(engine::AudioClip* clip, bool isLoop);
    // `time` in milliseconds.
    void AudioClipBenginTime(engine::AudioClip* clip, float time, bool isLoop);
    // Sets the clip; plays it `time` seconds later.
    void AudioDelayPlay(const std::string& name, float time);
    void AudioDelayTime();
    // Plays and calls `callback` after the clip's length (plus `time`) in game seconds.
    void AudioPlayer(const std::string& name, std::function<void()> callback, float time = 0.0f);
    engine::Task<> AudioDelayedCallBack(float time, std::function<void()> callback);
    void AudioPause();
    void AudioUnPause();
    void AudioStop();
    bool CheckNowPlay() const;
    // Stops every waiting routine of the manager and clears the music clip.
    void CloseAudio();
    void PlayMusicFromResources(engine::AudioClip* clip);
    // Downloaded or streamed music is not part of this game: these do nothing.
    void PlayMusic(const std::string& path);
    void PlayMusicFromResources(const std::string& name);
    void RequestDownLoadBackgroundMusic();

    // The listener with both sources: at the parent's origin, or parked far away from every vehicle.
    void SetListenCar(bool isListen);
    // Under `parent` at its origin; none: at the root, kept across scene loads.
    void SetParent(engine::Transform* parent);

    // A pooled 3D source for `go`, under its child "All Audio Sources" at its world pose (`localPosition` and
    // `audioName` are not applied). Both distances 0 make it 2D.
    Follower* NewAudioSource(engine::AudioMixerGroup* audioMixer, engine::GameObject* go, engine::Vector3 localPosition,
                             const std::string& audioName, float minDistance, float maxDistance, float volume,
                             engine::AudioClip* audioClip, bool loop, bool playNow, bool destroyAfterFinished);
    Follower* GetOrCreateAudioSource();
    void RecoverSFX(Follower* sfx);
    static engine::Task<> WaitForRecover(engine::Ref<Follower> sfx, float time);
    static engine::AudioLowPassFilter* NewLowPassFilter(Follower* source, float freq);
    void RegisterKvcAudioSource(Follower* autoFollow);
    void SetAllKvcAudioSourceTurnUpOrDownState(KvcAudioSourceTurnUpOrDownState state);
    // Level release: the registered sources are destroyed, the pool keeps what still exists.
    void ClearAll();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::AudioSource> _effSource;
    engine::Ref<SO_CacheClipData> clipData;
    engine::Vector3 UnListenCarPos{-5000.0f, -5000.0f, -5000.0f};
    float game_levelBegin_volume = 0.0f;
    std::vector<engine::Ref<Follower>> kvcSoundEffectAudioSourceAutoFollowList;
    KvcAudioSourceTurnUpOrDownState CurrentState = KvcAudioSourceTurnUpOrDownState::None;
    // Top of the pool at the back.
    std::vector<engine::Ref<Follower>> _audioSourceStack;

private:
    void TrimSFXStack();
    // Plays the music source; a headless run logs the clip.
    void StartMusic();
    engine::AudioClip* Clip(const std::string& name);
};
