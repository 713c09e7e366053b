#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/anim/animator/AnimatorController.h"

namespace engine {

// Another controller's state machine with some of its clips replaced, by the replaced clip's name.
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(RuntimeAnimatorController* controller)
        : runtimeAnimatorController(controller) {}

    Ref<RuntimeAnimatorController> runtimeAnimatorController;
    std::map<std::string, Ref<AnimationClip>, std::less<>> overrides;

    const AnimatorController* graph() const override;
    AnimationClip* Resolve(AnimationClip* clip) const override;

    // The clip played for the base controller's clip of that name (its override, else the clip itself); null
    // when the base has no such clip.
    AnimationClip* operator[](std::string_view clipName) const;
    // Plays `clip` wherever the base plays its clip named `clipName`; null removes the override.
    void Override(std::string_view clipName, AnimationClip* clip);
    int overridesCount() const { return static_cast<int>(overrides.size()); }
};

}  // namespace engine
