#pragma once

#include "engine/anim/animator/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Code attached to an animator state, called as the state is entered, played and left. Content lists a
// state's behaviours by registered type: "behaviours": [{"type": "MechanicSubStateMachineControl", ...}].
// One instance serves every animator that plays the controller.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

}  // namespace engine
