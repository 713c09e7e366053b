#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/world/traps/AbsTrapBase.h"

// A weight swinging over the road between its start angle and the mirror of it.
class MonoPendulumTrap : public AbsTrapBase {
public:
    engine::Ref<engine::Transform> root;
    float firstDelay = 0;
    float time = 0;
    engine::Tween tween;

    void InitTween() override;
    void KillAnim() override { tween.Kill(); }
};
