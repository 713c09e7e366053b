#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

namespace detail {

// How a voice sounds, in engine terms; recomputed by its source every audio update.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;  // positioned in the world; otherwise at the listener
    Vector3 position;
    Vector3 velocity;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float gainLF = 1.0f;  // below 1: the lows are cut (high-pass)
    float gainHF = 1.0f;  // below 1: the highs are cut (low-pass)
};

// One sound on the device: an OpenAL source and its filter, made when first needed. Inert without a device.
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;

    void Start(const AudioClip& clip, float offsetSeconds, const VoiceSettings& settings);
    void Apply(const VoiceSettings& settings);
    void Seek(float seconds);
    void Pause();
    void Resume();
    void Stop();

private:
    bool Live() const;
    void Release();

    unsigned source_ = 0;
    unsigned filter_ = 0;
    std::uint32_t generation_ = 0;
    // What the source was last given: each update sends only what changed (most sounds stand still).
    VoiceSettings applied_;
    bool hasApplied_ = false;
};

}  // namespace detail
}  // namespace engine
