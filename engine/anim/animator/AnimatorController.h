#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/animator/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorController;

// The numbers follow the authoring tool's, so content can store them as numbers.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If/IfNot test a bool or a trigger; Greater, Less, Equals and NotEqual compare a float or int with threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// Taken when every condition holds (and, with hasExitTime, once the state's normalized time reaches
// exitTime); cross-fades over `duration` seconds into the destination, starting it at `offset` (normalized).
// The triggers it tests are used up.
struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string tag;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
};

// Layers after the first override the ones before by their weight.
struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    std::string defaultState;  // the first state when empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

// What an Animator plays: a state machine, possibly with some of its clips overridden. Content: a JSON file
// by resource path with its "type" ("AnimatorController" or "AnimatorOverrideController") and fields.
class RuntimeAnimatorController : public Object {
public:
    // The state machine; null for an override controller over nothing.
    virtual const AnimatorController* graph() const = 0;
    // The clip played where the state machine names `clip`.
    virtual AnimationClip* Resolve(AnimationClip* clip) const { return clip; }
    // Every clip the states play, as resolved, once each.
    std::vector<AnimationClip*> animationClips() const;
};

class AnimatorController : public RuntimeAnimatorController {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    const AnimatorController* graph() const override { return this; }
};

}  // namespace engine
