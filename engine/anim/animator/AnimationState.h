#pragma once

#include <string>

#include "engine/anim/animator/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Animation;

// One clip of a legacy Animation, under its name, with its playback.
class AnimationState {
public:
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 1.0f;
    bool enabled = false;  // playing
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, else the Animation's, else Once

    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float value) { time = value * length(); }

private:
    friend class Animation;
    bool fresh_ = true;  // events at `time` are still due
};

}  // namespace engine
