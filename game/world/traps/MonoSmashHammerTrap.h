#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "game/world/traps/AbsTrapBase.h"

// A hammer on a pivot ("rotatePoint", the head "rotatePoint/hammer") that smashes down on the road and rises.
class MonoSmashHammerTrap : public AbsTrapBase {
public:
    engine::Sequence sequence;
    engine::Ref<engine::Transform> hammer;
    engine::Ref<engine::Transform> rotatePoint;
    float cutLength = 0;
    float angleBegin = 0;
    float angleEnd = 90;
    float smashDownTime = 0.3f;
    float holdTime = 0.2f;
    float upTime = 0.3f;
    float stayTime = 1;
    float startDelay = 0;
    engine::AnimationCurve smashCurve;
    engine::AnimationCurve upCurve;

    void Awake() override;
    void InitTween() override;
    void KillAnim() override { sequence.Kill(); }
};
