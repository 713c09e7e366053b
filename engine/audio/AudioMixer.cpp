/*
 * Builds a mixer's group tree, either group by group or from a JSON file, and finds groups by
 * path. The mixer owns its groups, while parent links and exposed parameters are plain pointers
 * into them. SetFloat writes straight to the group's volume, so the next Gain call sees it.
 * FromFile makes the groups first and exposes parameters last, and any error throws before the
 * mixer is handed out.
 */
#include "engine/audio/AudioMixer.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/ContentError.h"
#include "engine/platform/JsonText.h"

namespace engine {
AudioMixer::AudioMixer() = default;
AudioMixer::~AudioMixer() = default;

AudioMixerGroup* AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent) {
    // The first test refuses a parent for the master and a missing parent for later groups; the
    // second keeps a tree within one mixer. Both run before anything is added, so a refusal
    // changes nothing.
    if (groups_.empty() != (parent == nullptr) || (parent && parent->audioMixer() != this))
        throw std::invalid_argument("AudioMixer: the master group has no parent, every other group one of its mixer");
    // Each group has its own allocation, so pointers to it stay valid when the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(groupName), parent));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : groups_) {
        const std::string path = group->path();
        // "Engine" matches "Master/SoundEffect/Engine" but not "Master/JetEngine", since a slash
        // must come before the match. The strict size test comes first so that the slash's index
        // can't wrap below zero.
        const bool endsWith = path.size() > subPath.size() && path.ends_with(subPath) &&
                              path[path.size() - subPath.size() - 1] == '/';
        if (subPath.empty() || path == subPath || endsWith) found.push_back(group.get());
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    // The volume at this moment becomes what ClearFloat restores. Exposing the same parameter
    // again replaces both its group and that volume.
    exposed_.insert_or_assign(std::move(parameter), Exposed{&group, group.volume});
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second.group->volume = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    value = it->second.group->volume;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    it->second.group->volume = it->second.initial;
    return true;
}

std::unique_ptr<AudioMixer> AudioMixer::FromFile(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::ifstream in(file);
    if (!in) throw ContentError(fileName, "", "cannot be read");
    std::string error = "not an object";
    // A failed parse becomes JSON null, so the object test below handles it together with valid
    // JSON of another kind.
    const nlohmann::json json = JsonText::TryParse(JsonText::ReadAll(in), error).value_or(nullptr);
    if (!json.is_object()) throw ContentError(fileName, "", "not a JSON object: " + error);
    const auto groups = json.find("groups");
    if (groups == json.end() || !groups->is_array() || groups->empty())
        throw ContentError(fileName, "groups", "expected a non-empty array of groups");

    auto mixer = std::make_unique<AudioMixer>();
    mixer->name = file.stem().string();
    std::map<std::string, AudioMixerGroup*, std::less<>> byName;
    for (std::size_t i = 0; i < groups->size(); ++i) {
        const nlohmann::json& entry = (*groups)[i];
        const std::string where = "groups[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            throw ContentError(fileName, where + ".name", "expected the group's name");
        const std::string groupName = entry["name"];
        // Parents and exposed parameters refer to groups by bare name, so a name must be unique in
        // the whole file, not just under one parent.
        if (byName.contains(groupName)) throw ContentError(fileName, where + ".name", "a second group \"" + groupName + "\"");
        AudioMixerGroup* parent = nullptr;
        if (i > 0) {
            const auto p = entry.find("parent");
            if (p == entry.end() || !p->is_string())
                throw ContentError(fileName, where + ".parent", "every group but the first names its parent");
            // Only groups already read are in the map, so a parent must come earlier in the file;
            // this also rules out cycles and a group being its own parent.
            auto it = byName.find(p->get<std::string>());
            if (it == byName.end())
                throw ContentError(fileName, where + ".parent", "no earlier group \"" + p->get<std::string>() + "\"");
            parent = it->second;
        }
        AudioMixerGroup* group = mixer->AddGroup(groupName, parent);
        if (const auto v = entry.find("volume"); v != entry.end()) {
            if (!v->is_number()) throw ContentError(fileName, where + ".volume", "expected decibels");
            group->volume = v->get<float>();
        }
        byName.emplace(groupName, group);
    }
    // Runs after the volumes are read, so a group listed with -6 goes back to -6 on ClearFloat.
    if (const auto exposed = json.find("exposed"); exposed != json.end()) {
        if (!exposed->is_object()) throw ContentError(fileName, "exposed", "expected parameter: group name");
        for (auto it = exposed->begin(); it != exposed->end(); ++it) {
            // A value that isn't a string takes the same path as an unknown group name.
            auto group = it.value().is_string() ? byName.find(it.value().get<std::string>()) : byName.end();
            if (group == byName.end()) throw ContentError(fileName, "exposed." + it.key(), "no such group");
            mixer->ExposeVolume(it.key(), *group->second);
        }
    }
    return mixer;
}

}  // namespace engine
