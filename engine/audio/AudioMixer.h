#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine {

// A tree of mixer groups under one master, with group volumes exposed under parameter names. Loaded from a
// ".mixer" file by resource path:
//
//     {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -6}],
//      "exposed": {"MusicVolume": "Music"}}
//
// The first group is the master; volumes are decibels.
class AudioMixer : public Object {
public:
    AudioMixer();
    ~AudioMixer() override;

    // The first group added is the master and has no parent; every later one needs one of this mixer.
    AudioMixerGroup* AddGroup(std::string groupName, AudioMixerGroup* parent);
    AudioMixerGroup* masterGroup() const { return groups_.empty() ? nullptr : groups_.front().get(); }
    // Groups whose path is `subPath` or ends with "/" + `subPath`; every group for an empty one.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // False for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the volume the group was made with.
    bool ClearFloat(std::string_view parameter);

    // Throws ContentError naming the file and the member at fault.
    static std::unique_ptr<AudioMixer> FromFile(const std::filesystem::path& file);

private:
    struct Exposed {
        AudioMixerGroup* group;
        float initial;
    };
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Exposed, std::less<>> exposed_;
};

}  // namespace engine
