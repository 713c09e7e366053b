#include "engine/physics/bullet/PrimitiveRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

// The distances below are along the ray's unit direction `u` from its start `p`, up to `reach`.

// The box centred on the origin with half extents `half`: a slab test, the nearest face entered last.
bool BoxEntry(const btVector3& half, const btVector3& p, const btVector3& u, btScalar reach, btScalar& s,
              btVector3& normal) {
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar exit = std::numeric_limits<btScalar>::infinity();
    int face = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(u[k]) < btScalar(1e-12)) {
            if (std::fabs(p[k]) > half[k]) return false;  // along the slab, outside it
            continue;
        }
        btScalar t0 = (-half[k] - p[k]) / u[k];
        btScalar t1 = (half[k] - p[k]) / u[k];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            face = k;
        }
        exit = std::min(exit, t1);
    }
    // Past the box, inside it (leaving through a face is no hit), or beyond the ray's reach.
    if (face < 0 || enter > exit || enter < 0 || enter > reach) return false;
    s = enter;
    normal.setZero();
    normal[face] = u[face] > 0 ? -1 : 1;
    return true;
}

// The sphere of `radius` about `centre`, the ray starting outside it. The nearest approach is worked out
// first, so a far start loses no precision to the square of its distance.
bool SphereEntry(const btVector3& centre, btScalar radius, const btVector3& p, const btVector3& u, btScalar reach,
                 btScalar& s, btVector3& normal) {
    const btVector3 offset = p - centre;
    const btScalar along = -offset.dot(u);
    const btScalar miss2 = (offset + u * along).length2();
    const btScalar r2 = radius * radius;
    if (miss2 > r2) return false;
    const btScalar entry = along - std::sqrt(r2 - miss2);
    if (entry < 0 || entry > reach) return false;
    s = entry;
    normal = (offset + u * entry) / radius;
    return true;
}

// The capsule round the segment from -halfHeight to +halfHeight on `axis`: its side, where the ray enters it
// between the caps' centres, or the nearer of the two cap spheres. From outside the capsule, the first entry
// into any of the three is the entry into the whole.
bool CapsuleEntry(int axis, btScalar radius, btScalar halfHeight, const btVector3& p, const btVector3& u,
                  btScalar reach, btScalar& s, btVector3& normal) {
    btVector3 spine(0, 0, 0);
    spine[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
    if ((p - spine).length2() < radius * radius) return false;  // inside
    bool hit = false;
    btVector3 across = p, acrossU = u;
    across[axis] = 0;
    acrossU[axis] = 0;
    const btScalar a = acrossU.length2();
    if (a > btScalar(1e-12)) {
        const btScalar nearest = -across.dot(acrossU) / a;
        const btScalar miss2 = (across + acrossU * nearest).length2();
        if (miss2 <= radius * radius) {
            const btScalar entry = nearest - std::sqrt((radius * radius - miss2) / a);
            if (entry >= 0 && entry <= reach && std::fabs(p[axis] + u[axis] * entry) <= halfHeight) {
                s = entry;
                normal = (across + acrossU * entry) / radius;
                hit = true;
            }
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        btScalar entry;
        btVector3 n;
        if (SphereEntry(centre, radius, p, u, hit ? s : reach, entry, n) && (!hit || entry < s)) {
            s = entry;
            normal = n;
            hit = true;
        }
    }
    return hit;
}

}  // namespace

bool IsPrimitive(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool RayEntersPrimitive(const btCollisionShape& shape, const btVector3& from, const btVector3& to,
                        btScalar& fraction, btVector3& normal) {
    const btVector3 ray = to - from;
    const btScalar reach = ray.length();
    if (!(reach > 0)) return false;
    const btVector3 u = ray / reach;
    btScalar s = 0;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = BoxEntry(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), from, u, reach, s, normal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = SphereEntry(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), from, u, reach,
                              s, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = CapsuleEntry(capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), from, u, reach, s,
                               normal);
            break;
        }
        default: break;
    }
    if (hit) fraction = s / reach;
    return hit;
}

}  // namespace engine::detail
