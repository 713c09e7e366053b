#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// The object a collider stands for: a vehicle's colliders sit on its children, so the body's object, else
// the collider's own.
inline engine::GameObject* ColliderOwner(const engine::Collider& collider) {
    if (const engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}
