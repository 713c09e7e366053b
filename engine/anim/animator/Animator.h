#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/animator/AnimatorStateInfo.h"
#include "engine/anim/animator/ClipSampler.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// Plays a controller's state machine on its object: each layer in one state (or cross-fading into the next),
// moved on by transitions on the parameters, its clips sampled onto the objects below every frame in the
// animation phase, their events called on this object's components. Changing runtimeAnimatorController
// starts over from the new controller's defaults. A copy made by Instantiate starts from the defaults too.
class Animator : public Component {
public:
    Ref<RuntimeAnimatorController> runtimeAnimatorController;
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;  // AnimatePhysics steps with the frame too

    // Parameters. An unknown name, or one of another type, is a warning and changes nothing (reads 0/false).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // The controller's parameters (none without a controller).
    const std::vector<AnimatorControllerParameter>& parameters() const;

    // Jumps to the state ("State" or "Layer.State") on `layer` (-1: the first layer that has it), at
    // `normalizedTime`; without a time, a state already playing goes on and another starts at 0.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void PlayInFixedTime(std::string_view stateName, int layer, float fixedTime);
    // Fades from the current state into the named one over a share of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::string_view stateName, float transitionSeconds, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; empty outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clips the layer plays now, the current state's first.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Finds the animated objects again and starts over: default states, default parameter values.
    void Rebind();

    // One step of `deltaTime` seconds (scaled by speed): time, transitions, behaviours, sampling, events.
    // The frame loop calls it in the animation phase.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Layer {
        int current = -1;
        double time = 0.0;  // seconds into the current state, unwrapped
        bool entered = false;  // the current state's enter hooks ran
        bool fresh = true;     // events at the current time are still due
        int next = -1;
        double nextTime = 0.0;
        bool nextFresh = true;
        double fadeElapsed = 0.0;
        double fadeDuration = 0.0;
        float weight = 1.0f;
        std::vector<std::vector<int>> destinations;  // per state, per transition: the destination state
        std::vector<int> anyDestinations;
    };
    struct Playback {
        int controllerId = 0;
        const AnimatorController* graph = nullptr;
        std::vector<Value> values;
        std::vector<Layer> layers;
        detail::ClipSampler sampler;
    };

    // Starts over when the controller changed; false without a state machine.
    bool Ready() const;
    void Restart() const;
    bool ValidLayer(int layer) const;
    int ParameterIndex(std::string_view name, AnimatorControllerParameterType type) const;
    bool FindState(std::string_view stateName, int layer, int* layerIndex, int* stateIndex) const;
    const AnimatorState& StateAt(int layer, int state) const;
    AnimationClip* ClipOf(int layer, int state) const;
    float LengthOf(int layer, int state) const;
    AnimatorStateInfo Info(int layer, int state, double time) const;
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);
    void SwitchTo(int layer, int state, double time);
    void StartFade(int layer, int state, double duration, double startTime);
    void FinishFade(int layer);
    void CheckTransitions(int layer);
    void Enter(int layer, int state, double time);
    void Exit(int layer, int state, double time);

    mutable detail::FreshOnCopy<Playback> runtime_;
};

}  // namespace engine
