#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact between two solid colliders as one of them receives it (OnCollisionEnter/Stay/Exit).
class Collision {
public:
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when static
    // Velocity of the other side relative to this one at the contact, as they met (before the step's solve).
    Vector3 relativeVelocity;
    // Total impulse the step applied to this side's body through the contact.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
    // The other body's object when it has a body, else the other collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
