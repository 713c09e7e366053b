/*
 * Routes entry or exit, as `TriggerTiming` selects, into Check, which enables the listed colliders
 * for an object tagged "Car" and schedules UnDoTrigger by name. With a timing other than 0 or 1,
 * neither callback does anything.
 */
#include "game/world/traps/MonoTriggerActiveTrap.h"

#include "engine/core/GameObject.h"

void MonoTriggerActiveTrap::OnTriggerEnter(engine::Collider& other) {
    if (TriggerTiming == 0) Check(other);
}

void MonoTriggerActiveTrap::OnTriggerExit(engine::Collider& other) {
    if (TriggerTiming == 1) Check(other);
}

void MonoTriggerActiveTrap::Check(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Car")) SetColliders(true);
    // Any crossing, a vehicle's or not, schedules the switch-off.
    Invoke(UnDoTriggerMethod, timeToUnDo);
}

void MonoTriggerActiveTrap::SetColliders(bool on) {
    for (auto& collider : TriggerActiveColliderArray)
        if (collider) collider->SetEnabled(on);
}
