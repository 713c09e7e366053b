/*
 * Plays music and effects and lends out pooled vehicle sources. Awake has to run first, because it
 * builds the two sources the other methods use and loads the clip data that turns names into
 * clips. The music methods share one source, so a later call replaces the clip of an earlier one.
 * Vehicle sources go round in a circle: NewAudioSource takes one from the stack or creates it,
 * RecoverSFX puts it back, and the follow list keeps it reachable for turn-down changes and for
 * ClearAll.
 */
#include "game/frame/sound/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ContentError.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Awaitables.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Settings.h"
#include "engine/storage/Prefs.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/frame/sound/MyKvcSoundEffectAudioSourceAutoFollowVolume.h"

namespace {

// Still there and not on its way out (a destroy takes effect at the end of the frame).
bool Usable(const engine::Ref<SoundManager::Follower>& follower) {
    // The object is tested as well as the component, because the pool destroys a source through
    // its game object.
    return follower && !follower->IsDestroyed() && !follower->gameObject()->IsDestroyed();
}

}  // namespace

void SoundManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    try {
        clipData = engine::Resources::Load<SO_CacheClipData>(SO_CacheClipData::ResourcePath);
    } catch (const engine::ContentError&) {
        // Already logged with the file and the field; effects are then found by resource path alone.
    }
    // The listener and the music source sit on this object and the effect source on its child, so
    // SetParent and SetListenCar move the three together.
    gameObject()->AddComponent<engine::AudioListener>();

    _audioSource = gameObject()->AddComponent<engine::AudioSource>();
    _audioSource->SetSpatialBlend(1.0f);
    _audioSource->SetLoop(true);

    engine::GameObject* effect = engine::GameObject::Create("EffectSource", transform());
    effect->transform()->SetLocalPosition(engine::Vector3::zero());
    effect->transform()->SetLocalRotation(engine::Quaternion::identity());
    _effSource = effect->AddComponent<engine::AudioSource>();
    _effSource->SetSpatialBlend(1.0f);

    // The fallback -1 marks a missing value, and a negative result becomes full volume, so a first
    // run starts both at 1. A stored music volume of 0.2 comes back as 0.5.
    const float music = engine::EncryptedPrefs::GetFloat(MusicVolumeKey, -1.0f);
    const float effects = engine::EncryptedPrefs::GetFloat(SoundEffectVolumeKey, -1.0f);
    // The race scales the music down to 0.4 and more; divided by 0.4, such a stored value starts at full volume.
    SetMusicVolume(music < 0.0f ? 1.0f : music / 0.4f);
    SetSoundEffectVolume(effects < 0.0f ? 1.0f : effects);

    // Registered last, because the handler plays on the effect source, which has to exist by then.
    EventCenter::AddListener(EventCode::Sound_PlayEffect, EventHandler(this, &SoundManager::OnPlaySoundEffect));
}

void SoundManager::OnDestroy() {
    EventCenter::RemoveListener(EventCode::Sound_PlayEffect, EventHandler(this, &SoundManager::OnPlaySoundEffect));
    // The base marks the singleton as gone; without this call a late Instance() could build a new
    // manager while the application quits.
    MonoSingleton<SoundManager>::OnDestroy();
}

void SoundManager::StartMusic() {
    _audioSource->Play();
    // Nobody hears a headless run: the log says what it would play.
    if (engine::Settings::GetBool("headless", false)) {
        const engine::AudioClip* clip = _audioSource->clip();
        engine::Log::InfoF("[SoundManager] music: {0}", clip ? clip->name : "(none)");
    }
}

engine::AudioClip* SoundManager::Clip(const std::string& name) {
    // Null when the clip data failed to load in Awake, so callers must expect a null clip.
    return clipData ? clipData->audiodata(name, false) : nullptr;
}

float SoundManager::MusicVolume() const { return _audioSource->volume(); }

void SoundManager::SetMusicVolume(float value) {
    _audioSource->SetVolume(value);
    // Read back because the source limits the value: after a request for 1.25 the event and the
    // stored setting both carry 1.
    const float volume = _audioSource->volume();
    EventCenter::SendEvent(this, EventCode::Sound_MusicVolumeChange, volume);
    engine::EncryptedPrefs::SetFloat(MusicVolumeKey, volume);
}

float SoundManager::SoundEffectVolume() const { return _effSource->volume(); }

void SoundManager::SetSoundEffectVolume(float value) {
    // Vehicle sources are not touched here; they read the new effect volume in their next
    // SetVolume.
    _effSource->SetVolume(value);
    EventCenter::SendEvent(this, EventCode::Sound_EffectVolumeChange, value);
    engine::EncryptedPrefs::SetFloat(SoundEffectVolumeKey, value);
}

void SoundManager::PlaySoundEffect(const std::string& name, float) {
    if (name.find('/') != std::string::npos) return;
    engine::AudioClip* clip = clipData ? (*clipData)[name] : nullptr;
    // Reached only when the clip data has no such name: "die" is then looked up as
    // Sound/SoundEffect/die.
    if (!clip) clip = engine::Resources::Load<engine::AudioClip>("Sound/SoundEffect/" + name).get();
    PlayEff(clip, -1.0f);
}

void SoundManager::PlaySoundEffect(engine::AudioClip* clip, float volume) { PlayEff(clip, volume); }

void SoundManager::PlayEff(engine::AudioClip* clip, float va) {
    if (va < 0.0f) va = _effSource->volume();
    _effSource->PlayOneShot(clip, va);
}

void SoundManager::OnPlaySoundEffect(const std::any&, const KTEventArgs& args) {
    // The payload picks the path: a clip plays directly, a std::string goes through the name
    // lookup, and any other type is ignored.
    if (engine::AudioClip* const* clip = args.TryGet<engine::AudioClip*>()) {
        PlayEff(*clip, -1.0f);
    } else if (const std::string* name = args.TryGet<std::string>()) {
        PlaySoundEffect(*name);
    }
}

void SoundManager::AudioAtPoint(const std::string& name, engine::Vector3 position) {
    engine::AudioSource::PlayClipAtPoint(Clip(name), position, 1.0f);
}

void SoundManager::AudioSourceOther(engine::GameObject* obj, const std::string& name) {
    auto* source = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->SetClip(Clip(name));
    source->Play();
}

void SoundManager::ChangeEngineSound(float vol, float pitch) {
    engine::AudioClip* engineClip = Clip(ENGINE);
    // Starting the engine sound takes two calls: the first only assigns the clip, and the next
    // finds it assigned but silent and plays it. Volume and pitch are written on both.
    if (_effSource->clip() != engineClip) {
        _effSource->SetClip(engineClip);
    } else if (!_effSource->isPlaying()) {
        _effSource->SetVolume(0.0f);
        _effSource->Play();
    }
    _effSource->SetVolume(vol);
    _effSource->SetPitch(pitch);
}

void SoundManager::AudioSwitch(const std::string& clipName, bool sameReplay) {
    engine::AudioClip* clip = Clip(clipName);
    // Only the clip is compared, not whether it is playing, so a stopped track asked for again by
    // the same name restarts only with sameReplay.
    if (clip == _audioSource->clip() && !sameReplay) return;
    if (_audioSource->isPlaying()) _audioSource->Stop();
    _audioSource->SetClip(clip);
    StartMusic();
}

void SoundManager::AudioPlay(const std::string& name, bool isLoop) {
    _audioSource->SetClip(Clip(name));
    _audioSource->SetLoop(isLoop);
    StartMusic();
}

void SoundManager::AudioPlay(engine::AudioClip* clip, bool isLoop) { AudioClipBenginTime(clip, 0.0f, isLoop); }

void SoundManager::AudioClipBenginTime(engine::AudioClip* clip, float time, bool isLoop) {
    _audioSource->SetClip(clip);
    // The source counts in seconds, so 1500 becomes 1.5.
    _audioSource->SetTime(time / 1000.0f);
    _audioSource->SetLoop(isLoop);
    StartMusic();
}

void SoundManager::AudioDelayPlay(const std::string& name, float time) {
    _audioSource->SetClip(Clip(name));
    // The text names the method below, so renaming AudioDelayTime means changing it here too. What
    // plays is the clip the source holds when the delay ends, which a call in between may have
    // replaced.
    Invoke("AudioDelayTime", time);
}

void SoundManager::AudioDelayTime() { StartMusic(); }

void SoundManager::AudioPlayer(const std::string& name, std::function<void()> callback, float time) {
    engine::AudioClip* clip = Clip(name);
    _audioSource->SetClip(clip);
    StartMusic();
    // A missing clip counts as length 0, so the callback still comes after `time` alone. A clip of
    // 3 s with `time` 0.5 calls back after 3.5 s.
    StartCoroutine(AudioDelayedCallBack((clip ? clip->length() : 0.0f) + time, std::move(callback)));
}

engine::Task<> SoundManager::AudioDelayedCallBack(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds(time);
    if (callback) callback();
}

void SoundManager::AudioPause() { _audioSource->Pause(); }
void SoundManager::AudioUnPause() { _audioSource->UnPause(); }
void SoundManager::AudioStop() { _audioSource->Stop(); }
bool SoundManager::CheckNowPlay() const { return _audioSource->isPlaying(); }

void SoundManager::CloseAudio() {
    // This ends the waits begun by AudioPlayer and NewAudioSource as well: a pending callback is
    // not called, and a source still waiting to return to the pool is not put back.
    StopAllCoroutines();
    _audioSource->SetClip(nullptr);
}

void SoundManager::PlayMusicFromResources(engine::AudioClip* clip) {
    _audioSource->SetClip(clip);
    StartMusic();
}

void SoundManager::PlayMusic(const std::string&) {}
void SoundManager::PlayMusicFromResources(const std::string&) {}
void SoundManager::RequestDownLoadBackgroundMusic() {}

void SoundManager::SetListenCar(bool isListen) {
    transform()->SetLocalPosition(isListen ? engine::Vector3::zero() : UnListenCarPos);
}

void SoundManager::SetParent(engine::Transform* parent) {
    if (!parent) {
        transform()->SetParent(nullptr);
        // Hanging under a scene object ties the manager to that scene, so once back at the root it
        // has to ask again to be kept across loads.
        engine::Object::DontDestroyOnLoad(gameObject());
    } else {
        transform()->SetParent(parent);
    }
    transform()->SetLocalPosition(engine::Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
}

SoundManager::Follower* SoundManager::NewAudioSource(engine::AudioMixerGroup* audioMixer, engine::GameObject* go,
                                                     engine::Vector3, const std::string&, float minDistance,
                                                     float maxDistance, float volume, engine::AudioClip* audioClip,
                                                     bool loop, bool playNow, bool destroyAfterFinished) {
    engine::Transform* holder = go->transform()->Find("All Audio Sources");
    Follower* sfx = GetOrCreateAudioSource();
    if (!holder) {
        holder = engine::GameObject::Create("All Audio Sources")->transform();
        holder->SetParent(go->transform(), false);
    }
    engine::Transform* place = sfx->transform();
    place->SetParent(holder);
    // Written in world space, so the source lands on `go` even if the holder has an offset of its
    // own.
    place->SetPositionAndRotation(go->transform()->position(), go->transform()->rotation());

    engine::AudioSource* source = sfx->audioSource.get();
    if (audioMixer) source->SetOutputAudioMixerGroup(audioMixer);
    source->SetMinDistance(minDistance);
    source->SetMaxDistance(maxDistance);
    // Set directly, without the effect volume, ratio or turn-down factor; those come in with the
    // follower's next SetVolume.
    source->SetVolume(volume);
    source->SetClip(audioClip);
    source->SetLoop(loop);
    source->SetDopplerLevel(0.5f);
    source->SetSpatialBlend(minDistance != 0.0f || maxDistance != 0.0f ? 1.0f : 0.0f);
    source->SetPlayOnAwake(playNow);
    if (playNow) source->Play();
    if (destroyAfterFinished) {
        // The wait is one clip length, whether or not the source loops; without a clip it goes
        // back at once. From then on the returned pointer is no longer the caller's, because a
        // later request may hand out the same source.
        if (audioClip) {
            StartCoroutine(WaitForRecover(engine::Ref<Follower>(sfx), audioClip->length()));
        } else {
            RecoverSFX(sfx);
        }
    }
    return sfx;
}

void SoundManager::TrimSFXStack() {
    // Removes the most recently returned sources first; with 50 free ones, two go. Each leaves the
    // follow list before its object is destroyed, so no later state change is sent to it.
    while (_audioSourceStack.size() > MaxPooledSources) {
        engine::Ref<Follower> top = std::move(_audioSourceStack.back());
        _audioSourceStack.pop_back();
        std::erase(kvcSoundEffectAudioSourceAutoFollowList, top);
        if (top) engine::Object::Destroy(top->gameObject());
    }
    _audioSourceStack.shrink_to_fit();
}

SoundManager::Follower* SoundManager::GetOrCreateAudioSource() {
    TrimSFXStack();
    // A free source stays under the object it last served and can be destroyed along with it, so
    // dead entries are dropped until a usable one turns up or the stack is empty.
    while (!_audioSourceStack.empty()) {
        engine::Ref<Follower> top = std::move(_audioSourceStack.back());
        _audioSourceStack.pop_back();
        if (Usable(top)) {
            top->audioSource->SetEnabled(true);
            return top.get();
        }
    }
    engine::GameObject* object = engine::GameObject::Create("SoundEffectAudioSourceAutoFollowVolume");
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* follower = object->AddComponent<Follower>();
    // Init also registers the follower with the manager. One taken from the stack skips this and
    // keeps the registration from its creation.
    follower->Init(source);
    return follower;
}

// Only stores the reference: parent and settings stay as they are, and the stack may exceed its
// limit until the next request trims it. A source must be returned once per use, or two users
// could be given the same one.
void SoundManager::RecoverSFX(Follower* sfx) { _audioSourceStack.emplace_back(sfx); }

engine::Task<> SoundManager::WaitForRecover(engine::Ref<Follower> sfx, float time) {
    co_await engine::WaitForSeconds(time);
    // The manager is looked up again because it may have gone during the wait, in which case
    // Instance() gives null. A source destroyed meanwhile is weeded out when the stack is next
    // searched.
    if (SoundManager* manager = Instance()) manager->RecoverSFX(sfx.get());
}

engine::AudioLowPassFilter* SoundManager::NewLowPassFilter(Follower* source, float freq) {
    if (!source) return nullptr;
    auto* filter = source->gameObject()->AddComponent<engine::AudioLowPassFilter>();
    filter->cutoffFrequency = freq;
    return filter;
}

void SoundManager::RegisterKvcAudioSource(Follower* autoFollow) { kvcSoundEffectAudioSourceAutoFollowList.emplace_back(autoFollow); }

void SoundManager::SetAllKvcAudioSourceTurnUpOrDownState(KvcAudioSourceTurnUpOrDownState state) {
    // Kept for sources created later, which copy it in Init.
    CurrentState = state;
    auto& list = kvcSoundEffectAudioSourceAutoFollowList;
    for (std::size_t i = 0; i < list.size();) {
        if (!list[i]) {
            // Erasing moves the next entry into slot i, so the index advances only past a live
            // one.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        list[i]->OnStateChange(state);
        ++i;
    }
}

void SoundManager::ClearAll() {
    // Sources lying free in the stack are normally registered too, so this destroys them along
    // with those in use.
    for (const engine::Ref<Follower>& follower : kvcSoundEffectAudioSourceAutoFollowList) {
        if (follower) engine::Object::Destroy(follower->gameObject());
    }
    kvcSoundEffectAudioSourceAutoFollowList.clear();
    std::vector<engine::Ref<Follower>> kept;
    while (!_audioSourceStack.empty()) {
        // Moving from back to back reverses the order: A, B, C becomes C, B, A, and A is taken
        // next. Sources marked for destruction above may still pass this test;
        // GetOrCreateAudioSource discards them later.
        if (_audioSourceStack.back()) kept.push_back(std::move(_audioSourceStack.back()));
        _audioSourceStack.pop_back();
    }
    _audioSourceStack = std::move(kept);
}
