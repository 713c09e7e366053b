#pragma once

#include "engine/anim/animator/Animator.h"
#include "engine/core/Ref.h"
#include "game/vehicle/rider/AbsRoleControllerHandler.h"

// Turns the bike's pedal cranks while the rider drives: "m_idle_drive" 1 at rest or standing, 2 driving.
class Moto5PedalAnimatiorController : public AbsRoleControllerHandler {
public:
    engine::Ref<engine::Animator> animator;

    void OnIdle() override { Set(1); }
    void OnStand() override { Set(1); }
    void OnDrive() override { Set(2); }
    void OnDriveSpeed() override { Set(2); }

private:
    void Set(int value) {
        if (animator) animator->SetInteger("m_idle_drive", value);
    }
};
