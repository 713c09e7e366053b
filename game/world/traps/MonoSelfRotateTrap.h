#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/world/traps/AbsTrapBase.h"
#include "game/world/traps/RotateAxis.h"

// A bar turning about one of its own axes, every frame.
class MonoSelfRotateTrap : public AbsTrapBase {
public:
    float rotateSpeed = 10;  // degrees per second
    RotateAxis rotateAxis = RotateAxis::Right;
    bool isHang = false;  // the per-frame step is registered

    void InitTween() override;
    void KillAnim() override;
    void OnDestroy() override { KillAnim(); }
    void OnUpdate();

    // The axis it turns about and how fast, degrees per second.
    virtual engine::Vector3 Axis() const;
    virtual float DegreesPerSecond() const { return rotateSpeed; }

private:
    engine::Ref<MonoAssist> assist_;  // the dispatcher it is registered with, which may go first at the end
};

// A hammer turning about its own right axis; `rotateSpeed` in turns per minute.
class MonoSelfRotateHammerTrap : public MonoSelfRotateTrap {
public:
    MonoSelfRotateHammerTrap() { rotateSpeed = 12; }

    engine::Vector3 Axis() const override;
    float DegreesPerSecond() const override { return rotateSpeed * 6; }
};
