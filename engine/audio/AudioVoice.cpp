/*
 * Owns one OpenAL source and its filter, and turns engine settings into calls on them. Start makes
 * the pair when needed, binds a clip's buffer and plays it; Apply then keeps the sound up to date
 * by sending only differences from the last settings sent. Every use of the ids first goes through
 * Live, which compares the generation noted at creation with the device's current one, so ids from
 * an earlier generation are never used.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <utility>

#include <AL/al.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine::detail {

AudioVoice::~AudioVoice() { Release(); }

// The ids are swapped for 0, so one voice owns them and the moved-from destructor deletes nothing.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : source_(std::exchange(other.source_, 0)), filter_(std::exchange(other.filter_, 0)),
      generation_(other.generation_), applied_(other.applied_), hasApplied_(std::exchange(other.hasApplied_, false)) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        Release();
        source_ = std::exchange(other.source_, 0);
        filter_ = std::exchange(other.filter_, 0);
        generation_ = other.generation_;
        applied_ = other.applied_;
        hasApplied_ = std::exchange(other.hasApplied_, false);
    }
    return *this;
}

bool AudioVoice::Live() const { return source_ != 0 && generation_ == AudioDevice::Generation(); }

// Ids of another generation are only forgotten, not deleted, since the same numbers could by now
// name other objects.
void AudioVoice::Release() {
    if (Live()) {
        AudioDevice::DeleteSource(source_);
        AudioDevice::DeleteFilter(filter_);
    }
    source_ = 0;
    filter_ = 0;
    hasApplied_ = false;
}

void AudioVoice::Start(const AudioClip& clip, float offsetSeconds, const VoiceSettings& settings) {
    const unsigned buffer = clip.buffer();
    // Leaves before touching the source, so whatever this voice was playing goes on.
    if (buffer == 0) return;
    if (!Live()) {
        source_ = AudioDevice::NewSource();
        filter_ = source_ ? AudioDevice::NewFilter() : 0;
        generation_ = AudioDevice::Generation();
        if (source_ == 0) return;
    }
    // OpenAL refuses a new buffer on a source that is playing or paused, so the stop has to come
    // first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    // Forces a full send: a source made just now holds none of the settings remembered in
    // applied_.
    hasApplied_ = false;
    Apply(settings);
    alSourcef(source_, AL_SEC_OFFSET, std::max(offsetSeconds, 0.0f));
    alSourcePlay(source_);
}

namespace {

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void AudioVoice::Apply(const VoiceSettings& s) {
    if (!Live()) return;
    // A reference, not a copy: applied_ may be overwritten only after the last comparison below.
    const VoiceSettings& a = applied_;
    const bool all = !hasApplied_;
    if (all || s.gain != a.gain) alSourcef(source_, AL_GAIN, std::max(s.gain, 0.0f));
    // OpenAL needs a pitch above 0, so 0 is sent as 0.001 and the sound creeps instead of halting.
    if (all || s.pitch != a.pitch) alSourcef(source_, AL_PITCH, std::max(s.pitch, 0.001f));
    if (all || s.loop != a.loop) alSourcei(source_, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // Changing between spatial and not resends the whole placement, because each mode overwrites
    // what the other set.
    const bool placed = all || s.spatial != a.spatial;
    if (s.spatial) {
        if (placed) {
            alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
        }
        if (placed || !Same(s.position, a.position))
            alSource3f(source_, AL_POSITION, s.position.x, s.position.y, -s.position.z);
        if (placed || !Same(s.velocity, a.velocity))
            alSource3f(source_, AL_VELOCITY, s.velocity.x, s.velocity.y, -s.velocity.z);
        if (placed || s.minDistance != a.minDistance || s.maxDistance != a.maxDistance) {
            alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.0f));
            alSourcef(source_, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
        }
    } else if (placed) {
        // Position zero relative to the listener is the listener itself; with no roll-off,
        // distance does not matter.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source_, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
    if (all || s.gainLF != a.gainLF || s.gainHF != a.gainHF) AudioDevice::AttachFilter(source_, filter_, s.gainLF, s.gainHF);
    applied_ = s;
    hasApplied_ = true;
}

void AudioVoice::Seek(float seconds) {
    if (Live()) alSourcef(source_, AL_SEC_OFFSET, std::max(seconds, 0.0f));
}

void AudioVoice::Pause() {
    if (Live()) alSourcePause(source_);
}

void AudioVoice::Resume() {
    // Continues a paused source from where it was, but a playing or stopped one starts from the
    // beginning.
    if (Live()) alSourcePlay(source_);
}

void AudioVoice::Stop() {
    if (Live()) alSourceStop(source_);
}

}  // namespace engine::detail
