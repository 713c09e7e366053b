#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays clips from its object: one clip of its own (Play, Stop, Pause, time) and any number of one-shots.
// Spatial blend 0 is heard at the listener, above 0 from the object's position with roll-off between the min
// and max distance. Play time follows the frame loop's unscaled time (so headless runs are repeatable); the
// audio update runs each frame after the camera brain. Every start is written to the AudioLog.
class AudioSource : public Component {
public:
    // Its content fields are private members; the audio module registers them through this.
    static void RegisterType();

    AudioSource() = default;
    AudioSource(const AudioSource& other);  // the settings; nothing playing
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    // A new clip stops the own clip (one-shots go on) and starts from the beginning next time.
    void SetClip(AudioClip* clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0..3
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0 (2D) .. 1 (3D)
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level);  // 0..5
    bool playOnAwake() const { return playOnAwake_; }
    // Plays the clip whenever the source becomes enabled and active.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    AudioMixerGroup* outputAudioMixerGroup() const { return outputAudioMixerGroup_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { outputAudioMixerGroup_ = group; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    // The play position of the own clip, in seconds.
    float time() const { return time_; }
    void SetTime(float seconds);
    // The own clip is playing and not paused (one-shots do not count).
    bool isPlaying() const { return playing_ && !paused_; }

    // From the play position: from the beginning when already playing, unless SetTime came since the last
    // Play. Needs a clip, an enabled component and an active object (else a warning).
    void Play();
    // Ends the own clip and every one-shot; the play position goes back to 0.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at volume × volumeScale, alongside whatever the source plays; the own clip is untouched.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    // A temporary 3D source at `position` that plays `clip` once and is destroyed when it ends.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        Ref<AudioClip> clip;
        float scale;
        float remaining;
        int startedFrame;
        detail::AudioVoice voice;
    };

    friend struct AudioUpdate;

    bool CanPlay() const;
    void StopOwn();
    void Record(const AudioClip& clip, float volume, bool oneShot) const;
    detail::VoiceSettings Settings(float scale) const;
    void Advance(float seconds);
    void Sync(float seconds);

    Ref<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float dopplerLevel_ = 1.0f;
    bool playOnAwake_ = true;
    Ref<AudioMixerGroup> outputAudioMixerGroup_;
    bool mute_ = false;

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    bool timeSet_ = false;  // SetTime since the last Play: the next Play starts there even while playing
    int startedFrame_ = -1;
    int voiceClipId_ = 0;
    detail::AudioVoice voice_;
    std::vector<OneShot> oneShots_;
    Vector3 lastPosition_;
    bool hasLastPosition_ = false;
    Vector3 velocity_;
};

}  // namespace engine
