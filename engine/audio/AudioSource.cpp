/*
 * Plays a source's own clip and any number of one-shots, each through its own voice. The source
 * keeps its own clock, so when a sound ends is decided here and not asked of the voice. Once a
 * frame the listener is updated, then each enabled source runs Advance, which moves the clock and
 * drops finished sounds, and Sync, which measures velocity and sends the current settings to the
 * voices. Starting a sound also adds a record to AudioLog.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioHighPassFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::vector<AudioSource*>& Enabled() {
    static std::vector<AudioSource*> enabled;
    return enabled;
}

void Forget(AudioSource* source) { std::erase(Enabled(), source); }

}  // namespace

// The per-frame step of the audio layer: the listener first, then every enabled source.
struct AudioUpdate {
    static void Run() {
        // Unscaled time, so sounds keep their speed while the game is slowed or paused.
        const float seconds = Time::unscaledDeltaTime();
        AudioListener::UpdateDevice(seconds);
        // A copy, kept from frame to frame so that it allocates nothing once it has grown.
        static std::vector<AudioSource*> sources;
        sources = Enabled();
        for (AudioSource* source : sources) {
            // Advance goes first so that a sound ending this frame is stopped before Sync would
            // send it new settings.
            source->Advance(seconds);
            source->Sync(seconds);
        }
    }
};

namespace {

// After the camera brain, so a listener on the main camera is heard where that camera ends up this frame.
const bool hooked = [] {
    Runtime::AddHook(FramePhase::CameraBrain, &AudioUpdate::Run, 100);
    Runtime::OnReset([] { Enabled().clear(); });
    return true;
}();

}  // namespace

// The level, pitch and distances go through their setters, which clamp them and reach a playing voice.
void AudioSource::RegisterType() {
    SR_TYPE(AudioSource)
        .Field("clip", &AudioSource::clip_)
        .Field("loop", &AudioSource::loop_)
        .Setter("volume", &AudioSource::SetVolume)
        .Setter("pitch", &AudioSource::SetPitch)
        .Setter("spatialBlend", &AudioSource::SetSpatialBlend)
        .Setter("minDistance", &AudioSource::SetMinDistance)
        .Setter("maxDistance", &AudioSource::SetMaxDistance)
        .Setter("dopplerLevel", &AudioSource::SetDopplerLevel)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup_)
        .Field("mute", &AudioSource::mute_);
}

// Copies the settings only. Playback position, voices, one-shots and the measured velocity are
// left out, so a copy of a playing source starts out silent.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_), pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_), minDistance_(other.minDistance_), maxDistance_(other.maxDistance_),
      dopplerLevel_(other.dopplerLevel_), playOnAwake_(other.playOnAwake_),
      outputAudioMixerGroup_(other.outputAudioMixerGroup_), mute_(other.mute_) {}

AudioSource::~AudioSource() { Forget(this); }

void AudioSource::SetClip(AudioClip* clip) {
    // Assigning the clip already set returns early and doesn't interrupt it. A different clip
    // stops the old one but lets one-shots ring out.
    if (clip == clip_.get()) return;
    StopOwn();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) { volume_ = Mathf::Clamp01(volume); }
// At pitch 0 the clock stands still, so a sound holds its place and doesn't end.
void AudioSource::SetPitch(float pitch) { pitch_ = Mathf::Clamp(pitch, 0.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = Mathf::Clamp01(blend); }
void AudioSource::SetMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }
void AudioSource::SetMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }
void AudioSource::SetDopplerLevel(float level) { dopplerLevel_ = Mathf::Clamp(level, 0.0f, 5.0f); }

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, length);
    // Tells the next Play to start from this time instead of rewinding.
    timeSet_ = true;
    if (playing_) voice_.Seek(time_);
}

void AudioSource::OnEnable() {
    Forget(this);
    Enabled().push_back(this);
    // The source may have been moved while disabled; forgetting the old position avoids a false
    // Doppler jump.
    hasLastPosition_ = false;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Forget(this);
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::WarningF("Audio: cannot play the disabled audio source on \"{0}\"", gameObject()->name);
    return false;
}

detail::VoiceSettings AudioSource::Settings(float scale) const {
    detail::VoiceSettings s;
    const AudioMixerGroup* group = outputAudioMixerGroup_.get();
    // Volume 0.5 at scale 0.5 through a group at -6 dB gives about 0.125. Mute only zeroes the
    // gain, so the clock runs on and unmuting comes in at the right place.
    s.gain = mute_ ? 0.0f : volume_ * scale * (group ? group->Gain() : 1.0f);
    s.pitch = pitch_;
    s.spatial = spatialBlend_ > 0.0f;
    s.position = transform()->position();
    // Doppler is scaled through the velocity: level 0 makes the source seem to stand still, 2
    // doubles its speed.
    s.velocity = velocity_ * dopplerLevel_;
    s.minDistance = minDistance_;
    s.maxDistance = maxDistance_;
    if (const auto* low = GetComponent<AudioLowPassFilter>(); low && low->enabled())
        s.gainHF = AudioLowPassFilter::HighGain(low->cutoffFrequency);
    if (const auto* high = GetComponent<AudioHighPassFilter>(); high && high->enabled())
        s.gainLF = AudioHighPassFilter::LowGain(high->cutoffFrequency);
    return s;
}

// The volume is logged before mute and group gain, so a muted source still shows the level it was
// set to.
void AudioSource::Record(const AudioClip& clip, float volume, bool oneShot) const {
    AudioPlayRecord r;
    r.clip = clip.name;
    r.source = gameObject()->name;
    r.sourceId = GetInstanceID();
    r.volume = volume;
    r.pitch = pitch_;
    r.loop = loop_ && !oneShot;
    r.oneShot = oneShot;
    r.spatialBlend = spatialBlend_;
    r.position = transform()->position();
    if (const AudioMixerGroup* group = outputAudioMixerGroup_.get()) r.group = group->path();
    if (const auto* low = GetComponent<AudioLowPassFilter>(); low && low->enabled()) r.lowPassCutoff = low->cutoffFrequency;
    if (const auto* high = GetComponent<AudioHighPassFilter>(); high && high->enabled())
        r.highPassCutoff = high->cutoffFrequency;
    r.frame = Time::frameCount();
    AudioLog::Add(std::move(r));
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay()) return;
    // Playing again restarts from 0 unless SetTime was called since the last Play. A time at or
    // past the end also rewinds, as happens when a shorter clip is set or SetTime was given the
    // full length.
    if ((isPlaying() && !timeSet_) || time_ >= clip_->length()) time_ = 0.0f;
    timeSet_ = false;
    playing_ = true;
    paused_ = false;
    startedFrame_ = Time::frameCount();
    // Advance compares this id with the clip's to notice that the clip was replaced or is gone.
    voiceClipId_ = clip_.id();
    detail::VoiceSettings s = Settings(1.0f);
    s.loop = loop_;
    voice_.Start(*clip_, time_, s);
    Record(*clip_, volume_, false);
}

void AudioSource::Stop() {
    // StopOwn ends only the source's own clip; Stop clears the one-shots as well.
    StopOwn();
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::StopOwn() {
    playing_ = false;
    time_ = 0.0f;
    voice_.Stop();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    voice_.Pause();
    // One-shots are held along with the clip, and Advance doesn't count them down until UnPause.
    for (OneShot& shot : oneShots_) shot.voice.Pause();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    voice_.Resume();
    for (OneShot& shot : oneShots_) shot.voice.Resume();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    // Each shot keeps its own clip reference, scale and remaining seconds, so it overlaps the
    // source's clip and other shots without touching the source's time.
    OneShot shot{Ref<AudioClip>(clip), volumeScale, clip->length(), Time::frameCount(), {}};
    shot.voice.Start(*clip, 0.0f, Settings(volumeScale));
    oneShots_.push_back(std::move(shot));
    Record(*clip, volume_ * volumeScale, true);
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) return;
    GameObject* object = GameObject::Create("One shot audio");
    object->transform()->SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    // The clip is set once the component exists, so an OnEnable during AddComponent finds no clip
    // and doesn't start it a second time.
    source->SetClip(clip);
    source->SetSpatialBlend(1.0f);
    source->SetVolume(volume);
    source->Play();
    // Game time, as a timed destroy counts it: a slowed game keeps the object (at least) until the clip ends.
    Object::Destroy(object, clip->length() * std::max(Time::timeScale(), 0.01f));
}

void AudioSource::Advance(float seconds) {
    const int frame = Time::frameCount();
    // Runs before the clock moves, because the code below reads the clip's length without a null
    // test.
    if (playing_ && (!clip_ || clip_.id() != voiceClipId_)) StopOwn();
    // The starting frame is skipped: its delta covers time from before the sound began.
    if (playing_ && !paused_ && startedFrame_ != frame) {
        time_ += seconds * pitch_;
        const float length = clip_->length();
        if (time_ >= length) {
            if (loop_ && length > 0.0f) {
                // Keeps the overshoot so that loops don't drift: 2.1 seconds in a 2 second clip
                // becomes 0.1. The length test keeps a zero out of fmod.
                time_ = std::fmod(time_, length);
            } else {
                StopOwn();
            }
        }
    }
    if (paused_) return;
    std::erase_if(oneShots_, [&](OneShot& shot) {
        if (!shot.clip) return true;
        // Remaining time is in clip seconds, so a 2 second shot at pitch 2 is gone after 1 second.
        // It follows the source's present pitch, not the one it started with.
        if (shot.startedFrame != frame) shot.remaining -= seconds * pitch_;
        return shot.remaining <= 0.0f;
    });
}

void AudioSource::Sync(float seconds) {
    const Vector3 position = transform()->position();
    // Must come before Settings, which reads velocity_. It is measured even when nothing plays, so
    // that a sound started later begins with the right motion.
    velocity_ = hasLastPosition_ && seconds > 0.0f ? (position - lastPosition_) / seconds : Vector3::zero();
    lastPosition_ = position;
    hasLastPosition_ = true;
    if (!playing_ && oneShots_.empty()) return;
    detail::VoiceSettings s = Settings(1.0f);
    s.loop = loop_;
    voice_.Apply(s);
    for (OneShot& shot : oneShots_) {
        // Settings are rebuilt for each shot because its scale is part of the gain; volume, filter
        // and position changes thus reach shots already playing.
        detail::VoiceSettings one = Settings(shot.scale);
        shot.voice.Apply(one);
    }
}

}  // namespace engine
