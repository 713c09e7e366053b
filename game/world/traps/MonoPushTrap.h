#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/world/traps/AbsTrapBase.h"

// A plate on a telescopic bar that shoots out across the road and draws back.
class MonoPushTrap : public AbsTrapBase {
public:
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::GameObject> plan;
    float firstDelayTime = 0;
    float targetZ = 3;
    float gapTime = 1;
    float pushTime = 0.3f;
    float stayTopTime = 0.3f;
    float goBackTime = 0.5f;
    engine::Sequence sequence;

    void InitTween() override;
    void KillAnim() override { sequence.Kill(); }
};
