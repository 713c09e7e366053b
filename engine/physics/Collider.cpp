#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/assets/Fields.h"

namespace engine {

Collider::~Collider() {
    if (state_->inWorld) PhysicsWorld::Get().Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(*this); }

Rigidbody* Collider::attachedRigidbody() const {
    return state_->bound ? state_->body : PhysicsWorld::OwnerOf(*this);
}

Vector3 Collider::ShapePosition() const { return transform()->TransformPoint(ShapeCenter()); }

Quaternion Collider::ShapeRotation() const { return transform()->rotation(); }

}  // namespace engine
