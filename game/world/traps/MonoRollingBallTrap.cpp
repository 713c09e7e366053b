/*
 * Pushes the ball along the spline's forward; scaling by the step length makes AddForce a steady
 * force.
 */
#include "game/world/traps/MonoRollingBallTrap.h"

#include "engine/core/Time.h"

void MonoRollingBallTrap::FixedUpdate() {
    if (!rigidBody || !projector) return;
    rigidBody->AddForce(projector->result().forward * (AddForce * engine::Time::fixedDeltaTime()), engine::ForceMode::Impulse);
}
