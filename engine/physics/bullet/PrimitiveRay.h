#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// Whether `shape` is a box, sphere or capsule, which RayEntersPrimitive answers exactly.
bool IsPrimitive(const btCollisionShape& shape);

// Where the ray `from`..`to`, in the shape's own frame, enters a box, sphere or capsule: the fraction of the
// way along it and the outward normal there. None for a ray that starts inside the shape, which it only
// leaves. Each shape is taken at its full size, as the collider gives it: Bullet keeps a box's margin inside
// its half extents.
bool RayEntersPrimitive(const btCollisionShape& shape, const btVector3& from, const btVector3& to,
                        btScalar& fraction, btVector3& normal);

}  // namespace engine::detail
