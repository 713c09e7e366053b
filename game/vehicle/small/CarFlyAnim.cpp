/*
 * Catches an object tagged Car as it enters the trigger, clears its body's velocity if it has one,
 * and tweens it to a set position and rotation over three seconds.
 */
#include "game/vehicle/small/CarFlyAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"

void CarFlyAnim::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* car = other.gameObject();
    if (!car->CompareTag("Car")) return;
    engine::Log::Info("enter");
    if (engine::Rigidbody* body = other.attachedRigidbody()) body->SetVelocity({});
    engine::Transform& t = *car->transform();
    engine::DOMove(t, EndPosition, 3);
    engine::DORotate(t, EndRotation, 3);
}
