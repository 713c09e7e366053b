#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimationState.h"
#include "engine/anim/animator/ClipSampler.h"
#include "engine/core/Component.h"

namespace engine {

// The legacy clip player: named clips played on the objects below, one at a time by Play, stepped in the
// animation phase; clip events call this object's components. Content gives the default `clip` and the
// clips of `animations`, each available under its own name.
class Animation : public Component {
public:
    Animation() = default;
    // The clips and their names; a copy plays nothing until told.
    Animation(const Animation& other);

    Ref<AnimationClip> clip;
    std::vector<Ref<AnimationClip>> animations;
    bool playAutomatically = true;  // play `clip` whenever the component is enabled
    WrapMode wrapMode = WrapMode::Default;

    // Adds the clip under `newName`, replacing the clip a state of that name had.
    void AddClip(AnimationClip* clip, std::string newName);
    void RemoveClip(std::string_view clipName);
    // Every state playing that clip.
    void RemoveClip(const AnimationClip* clip);
    int GetClipCount();
    // Null for a name it lacks.
    AnimationState* operator[](std::string_view clipName);
    std::vector<AnimationState*> states();

    // The default clip; false without one.
    bool Play();
    // Stops the others; a clip already playing goes on from where it is. False (and a warning) for a name
    // it lacks.
    bool Play(std::string_view clipName);
    void Stop();
    void Stop(std::string_view clipName);
    void Rewind();
    bool isPlaying() const;
    bool IsPlaying(std::string_view clipName) const;
    // Writes the playing clips' values at their current times, without advancing or events.
    void Sample();

    // One step: times, wrap modes, sampling, events. The frame loop calls it in the animation phase.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureStates();
    AnimationState* Find(std::string_view clipName) const;
    WrapMode WrapOf(const AnimationState& state) const;
    void SampleStates(const std::vector<float>& times);

    std::vector<std::unique_ptr<AnimationState>> states_;
    bool statesMade_ = false;
    detail::ClipSampler sampler_;
};

}  // namespace engine
