/*
 * Finds, lists and duplicates animation clips by name, for the state-machine Animator and for the
 * simpler Animation component. The lookups return plain values or clip pointers and change
 * nothing. The two rebuild methods swap a component's clips for instantiated copies, so later
 * edits to those clips reach this component's copies and not the originals. Missing or repeated
 * names mostly surface as std::invalid_argument built by the two helpers here, while the length
 * lookups answer 0 instead.
 */
#include <stdexcept>
#include <string>

#include "engine/anim/RuntimeAssets.h"
#include "engine/anim/animator/Animation.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/animator/AnimatorOverrideController.h"
#include "engine/core/Log.h"
#include "game/frame/utilities/StaticUtlis.h"

using engine::AnimationClip;

namespace {

std::invalid_argument NoClip(std::string_view owner, std::string_view clipName) {
    return std::invalid_argument(std::string(owner) + " has no clip named \"" + std::string(clipName) + "\"");
}

std::invalid_argument RepeatedClip(std::string_view owner, std::string_view clipName) {
    return std::invalid_argument(std::string(owner) + " has two clips named \"" + std::string(clipName) + "\"");
}

}  // namespace

float StaticUtlis::GetClipLength(const engine::Animator* animator, std::string_view clipName) {
    // A missing animator, an empty name or an animator without a controller counts as a clip of
    // length 0, the same answer as for an unknown name, so callers cannot tell these cases apart.
    if (!animator || clipName.empty() || !animator->runtimeAnimatorController) return 0.0f;
    for (const AnimationClip* clip : animator->runtimeAnimatorController->animationClips()) {
        if (clip->name == clipName) return clip->length;
    }
    return 0.0f;
}

float StaticUtlis::GetClipLength(engine::Animation* animation, std::string_view clipName) {
    // The name is matched against the component's states here, not against clip names as in the
    // Animator overload.
    const engine::AnimationState* state = animation ? (*animation)[clipName] : nullptr;
    return state ? state->length() : 0.0f;
}

// The int parameter is unnamed and has no effect: the clips of the whole controller are returned
// whatever is passed.
std::vector<AnimationClip*> StaticUtlis::GetAnimatorClips(const engine::Animator& animator, int) {
    if (!animator.runtimeAnimatorController) return {};
    return animator.runtimeAnimatorController->animationClips();
}

std::map<std::string, AnimationClip*, std::less<>> StaticUtlis::GetAnimatorClipsToDic(
    const engine::Animator& animator) {
    std::map<std::string, AnimationClip*, std::less<>> clips;
    for (AnimationClip* clip : GetAnimatorClips(animator, 0)) {
        // emplace leaves an existing entry alone and reports false, which is how a second clip of
        // the same name is detected.
        if (!clips.emplace(clip->name, clip).second) throw RepeatedClip(animator.gameObject()->name, clip->name);
    }
    return clips;
}

bool StaticUtlis::IsPlayingAnimClip(const engine::Animator& animator, std::string_view clipName, int layer) {
    const std::vector<engine::AnimatorClipInfo> playing = animator.GetCurrentAnimatorClipInfo(layer);
    // Only the first clip playing on the layer is compared, so a clip blended in behind it does
    // not count as playing.
    return !playing.empty() && playing.front().clip && playing.front().clip->name == clipName;
}

void StaticUtlis::RebuildInstantiateAnimationClips(engine::Animation& animation, bool allClips,
                                                   std::string_view clipName) {
    const std::string& owner = animation.gameObject()->name;
    if (!allClips) {
        engine::AnimationState* state = animation[clipName];
        if (!state || !state->clip) throw NoClip(owner, clipName);
        AnimationClip* original = state->clip.get();
        // The copy is made while the original is still attached, then takes over the requested
        // name, so lookups by that name keep working.
        AnimationClip* copy = AnimationClip::Instantiate(*original);
        animation.RemoveClip(original);
        animation.AddClip(copy, std::string(clipName));
        return;
    }
    // All copies are collected before any clip is swapped. The loop over the states therefore
    // never runs while they change, and a repeated name throws before the component has been
    // touched.
    std::map<std::string, AnimationClip*, std::less<>> copies;
    for (const engine::AnimationState* state : animation.states()) {
        if (!state->clip) continue;
        if (copies.contains(state->clip->name)) throw RepeatedClip(owner, state->clip->name);
        copies.emplace(state->clip->name, AnimationClip::Instantiate(*state->clip));
    }
    for (const auto& [name, copy] : copies) {
        animation.RemoveClip(name);
        animation.AddClip(copy, name);
    }
}

void StaticUtlis::RebuildInstantiateAnimatorClips(engine::Animator& animator, bool allClips,
                                                  std::string_view clipName) {
    // The copies go into a new override controller layered on the current one, so the shared
    // controller asset keeps its own clips.
    auto* controller =
        engine::RuntimeAssets::Create<engine::AnimatorOverrideController>(animator.runtimeAnimatorController.get());
    if (allClips) {
        std::map<std::string, AnimationClip*, std::less<>> copies;
        for (const AnimationClip* clip : controller->animationClips()) {
            // The first clip of a name wins and later ones are logged and skipped, since overrides
            // are keyed by name. The Animation version throws in the same situation.
            if (copies.contains(clip->name)) {
                engine::Log::Error("存在同名的动画片段：" + clip->name);
                continue;
            }
            copies.emplace(clip->name, AnimationClip::Instantiate(*clip));
        }
        for (const auto& [name, copy] : copies) controller->Override(name, copy);
    } else {
        const AnimationClip* original = (*controller)[clipName];
        // This throws before the animator is assigned anything, so after a failed lookup it still
        // runs its previous controller.
        if (!original) throw NoClip(animator.gameObject()->name, clipName);
        AnimationClip* copy = AnimationClip::Instantiate(*original);
        copy->name = std::string(clipName);
        controller->Override(clipName, copy);
    }
    // Through none first, so the animator binds to the new controller afresh.
    animator.runtimeAnimatorController = nullptr;
    animator.runtimeAnimatorController = controller;
}
