#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/world/traps/AbsTrapBase.h"

// Spikes ("stabs") that rise out of the road and sink back, over and over; breakable only while up.
class MonoLurkerTrap : public AbsTrapBase {
public:
    float firstDelayTime = 0;
    float gapTime = 0;
    float goUpTime = 0;
    float stayTopTime = 0;
    float goDownTime = 0;
    engine::Ref<engine::Transform> lurker;
    engine::Sequence sequence;

    void InitTween() override;
    void KillAnim() override { sequence.Kill(); }
    // After every change of the sequence: whether the shield can break the spikes now.
    virtual void OnTweenUpdate();

protected:
    virtual float TopPos() const { return 0.444f; }
    virtual float BotPos() const { return -1.04f; }
    virtual float EnablePos() const { return -0.8f; }
};

// Spikes whose heights come with the level.
class MonoCustomizeLurkerTrap : public MonoLurkerTrap {
public:
    float topPos = 0;
    float botPos = 0;
    float colliderEnablePos = 0;

protected:
    float TopPos() const override { return topPos; }
    float BotPos() const override { return botPos; }
    float EnablePos() const override { return colliderEnablePos; }
};
