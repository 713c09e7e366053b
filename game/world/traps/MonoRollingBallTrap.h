#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineProjector.h"
#include "game/world/traps/AbsTrapBase.h"

// A heavy ball pushed down the road along its spline every physics step.
class MonoRollingBallTrap : public AbsTrapBase {
public:
    engine::Ref<engine::SplineProjector> projector;  // follows the ball
    engine::Ref<engine::Rigidbody> rigidBody;
    float AddForce = 0;

    void InitTween() override {}
    void KillAnim() override {}
    void FixedUpdate() override;
};

// An obstacle that stands still.
class MonoStayTrap : public AbsTrapBase {
public:
    void InitTween() override {}
    void KillAnim() override {}
};
