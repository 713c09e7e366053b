#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/world/traps/AbsTrapBase.h"

// A block that rises and falls; the shield never breaks it.
class MonoMoveUpAndDownTrap : public AbsTrapBase {
public:
    engine::Ref<engine::Transform> moveRoot;
    float firstDelayTime = 0;
    float lowY = 0;
    float highY = 5;
    float gapTime = 0;
    float moveToLowTime = 0;
    float stayLowTime = 0;
    float moveToHighTime = 0;
    engine::Sequence sequence;

    void InitTween() override;
    void KillAnim() override { sequence.Kill(); }
};
