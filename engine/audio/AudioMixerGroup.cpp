/*
 * Derives a group's path and gain by walking up its parents on each call, so changes to a name or
 * volume apply at once.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string groupName, AudioMixerGroup* parent)
    : mixer_(&mixer), parent_(parent) {
    name = std::move(groupName);
}

std::string AudioMixerGroup::path() const { return parent_ ? parent_->path() + "/" + name : name; }

float AudioMixerGroup::Gain() const {
    // -6 dB gives about 0.5; under a parent also at -6 dB, about 0.25.
    const float own = volume <= -80.0f ? 0.0f : std::pow(10.0f, volume / 20.0f);
    return parent_ ? own * parent_->Gain() : own;
}

}  // namespace engine
