#pragma once

#include <string>
#include <string_view>

namespace engine {

class AnimationClip;

// What an animator layer plays: the state, how far (normalizedTime counts whole loops in its integer part)
// and its clip's length.
struct AnimatorStateInfo {
    std::string name;       // the state's name; empty when the layer plays nothing
    std::string layerName;
    std::string tag;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the state's clip
    float speed = 1.0f;
    bool loop = false;

    // By the state's name or its "Layer.State" path.
    bool IsName(std::string_view stateName) const {
        return !name.empty() && (stateName == name || (stateName.size() == layerName.size() + 1 + name.size() &&
                                                       stateName.starts_with(layerName) &&
                                                       stateName[layerName.size()] == '.' &&
                                                       stateName.ends_with(name)));
    }
    bool IsTag(std::string_view stateTag) const { return !name.empty() && stateTag == tag; }
};

// A clip an animator layer plays, with its share of the layer's output.
struct AnimatorClipInfo {
    AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

}  // namespace engine
