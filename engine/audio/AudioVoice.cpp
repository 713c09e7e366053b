#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <utility>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine::detail {

AudioVoice::~AudioVoice() { Release(); }

AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : source_(std::exchange(other.source_, 0)), filter_(std::exchange(other.filter_, 0)),
      generation_(other.generation_) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        Release();
        source_ = std::exchange(other.source_, 0);
        filter_ = std::exchange(other.filter_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

bool AudioVoice::Live() const { return source_ != 0 && generation_ == AudioDevice::Generation(); }

void AudioVoice::Release() {
    if (Live()) {
        AudioDevice::DeleteSource(source_);
        AudioDevice::DeleteFilter(filter_);
    }
    source_ = 0;
    filter_ = 0;
}

void AudioVoice::Start(const AudioClip& clip, float offsetSeconds, const VoiceSettings& settings) {
    const unsigned buffer = clip.buffer();
    if (buffer == 0) return;
    if (!Live()) {
        source_ = AudioDevice::NewSource();
        filter_ = source_ ? AudioDevice::NewFilter() : 0;
        generation_ = AudioDevice::Generation();
        if (source_ == 0) return;
    }
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(settings);
    alSourcef(source_, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
    alSourcePlay(source_);
}

void AudioVoice::Apply(const VoiceSettings& s) {
    if (!Live()) return;
    alSourcef(source_, AL_GAIN, std::max(s.gain, 0.0f));
    alSourcef(source_, AL_PITCH, std::max(s.pitch, 0.001f));
    alSourcei(source_, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (s.spatial) {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source_, AL_POSITION, s.position.x, s.position.y, -s.position.z);
        alSource3f(source_, AL_VELOCITY, s.velocity.x, s.velocity.y, -s.velocity.z);
        alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.0f));
        alSourcef(source_, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source_, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    AudioDevice::AttachFilter(source_, filter_, s.gainLF, s.gainHF);
}

void AudioVoice::Seek(float seconds) {
    if (Live()) alSourcef(source_, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

void AudioVoice::Pause() {
    if (Live()) alSourcePause(source_);
}

void AudioVoice::Resume() {
    if (Live()) alSourcePlay(source_);
}

void AudioVoice::Stop() {
    if (Live()) alSourceStop(source_);
}

}  // namespace engine::detail
