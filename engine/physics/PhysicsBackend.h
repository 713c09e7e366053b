#pragma once

#include <memory>

#include "engine/math/Vector3.h"

namespace engine::detail {

// The backend's objects behind the components (Bullet's: bullet/). Each component owns its own, so an
// instantiated copy starts without the original's; the world builds and places them, and a Rigidbody reads
// and writes its motion through the calls below.
struct BackendBody;   // a Rigidbody's body and the compound shape of its solid colliders
struct BackendShape;  // a collider's built shape, and its own object when it is not a body's child
struct BackendJoint;  // a joint's constraint and the forces it carried in the last step

struct BackendDelete {
    void operator()(BackendBody* body) const;
    void operator()(BackendShape* shape) const;
    void operator()(BackendJoint* joint) const;
};
template <class T>
using BackendPtr = std::unique_ptr<T, BackendDelete>;

// A body outside the world, with no shape yet: its velocities work before the component is enabled.
BackendPtr<BackendBody> NewBody();

// World axes; radians per second for the angular velocity.
Vector3 LinearVelocity(const BackendBody& body);
void SetLinearVelocity(BackendBody& body, Vector3 value);
Vector3 AngularVelocity(const BackendBody& body);
void SetAngularVelocity(BackendBody& body, Vector3 value);
bool IsSleeping(const BackendBody& body);
void Wake(BackendBody& body);
// Stops the body and puts it to sleep.
void PutToSleep(BackendBody& body);

}  // namespace engine::detail
