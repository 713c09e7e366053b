/*
 * Finds states by name and works out which clip a state really plays. On an override controller,
 * graph() and Resolve() both go down the chain of bases: the first ends at the state machine, the
 * second swaps the clip on the way back up. The clip list and the lookup by clip name walk that
 * machine's layers and pass a state's clip through Resolve().
 */
#include "engine/anim/animator/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/anim/animator/AnimatorOverrideController.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Fields.h"
#include "engine/platform/JsonText.h"

namespace engine {

// The first of two equal names wins; -1 when none matches.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> clips;
    const AnimatorController* g = graph();
    if (!g) return clips;
    for (const AnimatorControllerLayer& layer : g->layers) {
        for (const AnimatorState& state : layer.states) {
            AnimationClip* clip = Resolve(state.clip.get());
            if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
        }
    }
    return clips;
}

const AnimatorController* AnimatorOverrideController::graph() const {
    const RuntimeAnimatorController* base = runtimeAnimatorController.get();
    return base ? base->graph() : nullptr;
}

AnimationClip* AnimatorOverrideController::Resolve(AnimationClip* clip) const {
    // The base swaps first, so the name looked up below is that of the clip it returns: if the
    // base turns "walk" into "limp", an entry for "limp" applies here.
    if (const RuntimeAnimatorController* base = runtimeAnimatorController.get()) clip = base->Resolve(clip);
    if (!clip) return nullptr;
    auto it = overrides.find(clip->name);
    // An entry whose clip reference is empty counts as no override.
    return it != overrides.end() && it->second ? it->second.get() : clip;
}

AnimationClip* AnimatorOverrideController::operator[](std::string_view clipName) const {
    const AnimatorController* g = graph();
    if (!g) return nullptr;
    for (const AnimatorControllerLayer& layer : g->layers) {
        for (const AnimatorState& state : layer.states) {
            if (state.clip && state.clip->name == clipName) return Resolve(state.clip.get());
        }
    }
    return nullptr;
}

void AnimatorOverrideController::Override(std::string_view clipName, AnimationClip* clip) {
    if (clip) {
        overrides.insert_or_assign(std::string(clipName), Ref<AnimationClip>(clip));
    } else if (auto it = overrides.find(clipName); it != overrides.end()) {
        overrides.erase(it);
    }
}

}  // namespace engine
