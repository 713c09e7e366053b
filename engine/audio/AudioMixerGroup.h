#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

// A bus of a mixer: sources routed to it are scaled by its volume and by every group above it.
class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string groupName, AudioMixerGroup* parent);

    AudioMixer* audioMixer() const { return mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    // "Master/SoundEffect/Engine".
    std::string path() const;

    // Decibels; -80 and below is silence.
    float volume = 0.0f;
    // The linear factor of this group and its parents.
    float Gain() const;

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
};

}  // namespace engine
