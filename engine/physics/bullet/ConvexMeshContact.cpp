/*
 * Collides one convex shape with a triangle mesh and writes the contacts into a single manifold.
 * Each call to processCollision first sets up triangles_ for the step, then feeds it triangles
 * from patch_, or from Bullet's own walk when the patch declines the mesh. For a sphere or
 * capsule, a triangle that TriangleFilter cannot rule out goes straight to Bullet's callback. For
 * a box, the points are collected during the walk and AddBoxContacts writes the chosen ones
 * afterwards, so that call has to come before the points are refreshed and the wrappers cleared.
 */
#include "engine/physics/bullet/ConvexMeshContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

namespace engine::detail {
namespace {

// Room left to the searches' own rounding (they work in world space, at positions up to kilometres), in metres.
constexpr btScalar kRounding = 0.02f;

}  // namespace

// A sphere leaves half_ at zero and a capsule sets one component: a half height of 0.5 along Y
// gives (0, 0.5, 0). The radius is not part of the core, so the caller has to include it in reach.
// With a radius of 0.5, a mesh margin of 0.04, 0.02 kept by the manifold and 0.02 for rounding,
// reach is 0.58.
TriangleFilter::TriangleFilter(const btConvexShape& convex, const btTransform& pose, btScalar reach)
    : basis_(pose.getBasis()), center_(pose.getOrigin()), reach_(reach) {
    if (convex.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(convex);
        half_[capsule.getUpAxis()] = capsule.getHalfHeight();
    }
}

bool TriangleFilter::Knows(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// If the corners project to 3, 4 and 5 and the core's extent is 1, the gap is max(3, -5) - 1 = 2.
// On an axis of length 2 with a reach of 0.5, 4 > 0.25 * 4 holds, so they are apart. The sign is
// tested first because squaring would turn an overlap into a gap. A zero axis, as a degenerate
// triangle's normal gives, yields a gap of 0 and proves nothing.
bool TriangleFilter::Apart(const btVector3& axis, const btVector3 (&corners)[3]) const {
    const btScalar a = axis.dot(corners[0]), b = axis.dot(corners[1]), c = axis.dot(corners[2]);
    const btScalar extent = half_[0] * btFabs(axis[0]) + half_[1] * btFabs(axis[1]) + half_[2] * btFabs(axis[2]);
    // The nearer of the triangle's two ends along the axis, beyond the core's.
    const btScalar gap = btMax(btMin(a, btMin(b, c)), -btMax(a, btMax(b, c))) - extent;
    // The axis is not of unit length: the gap is compared in its units. A NaN compares false: not apart.
    return gap > 0 && gap * gap > reach_ * reach_ * axis.length2();
}

// True is a proof that the triangle can be skipped, while false means no tested axis separated
// them, so the triangle still gets its search. The corners must be in the same frame as the pose
// given to the constructor.
bool TriangleFilter::Beyond(const btVector3* corners) const {
    // The corners in the shape's frame, about its centre, where the core is a box along the axes (flat for a
    // capsule, a point for a sphere).
    const btVector3 local[3] = {(corners[0] - center_) * basis_, (corners[1] - center_) * basis_,
                                (corners[2] - center_) * basis_};
    for (int k = 0; k < 3; ++k) {
        const btScalar lo = btMin(local[0][k], btMin(local[1][k], local[2][k]));
        const btScalar hi = btMax(local[0][k], btMax(local[1][k], local[2][k]));
        // These axes are of unit length, so the gap is compared with the reach directly. A
        // triangle spanning 2 to 3 against a half extent of 0.5 has a gap of 1.5.
        if (btMax(lo, -hi) - half_[k] > reach_) return true;
    }
    const btVector3 edges[3] = {local[1] - local[0], local[2] - local[1], local[0] - local[2]};
    const btVector3 normal = edges[0].cross(edges[1]);
    if (Apart(normal, local)) return true;
    // The cross product lies in the triangle's plane, square to the edge. Its sign does not
    // matter, since Apart looks at both ends of the projection.
    for (const btVector3& edge : edges) {
        if (Apart(edge.cross(normal), local)) return true;
    }
    for (int k = 0; k < 3; ++k) {
        if (half_[k] == 0) continue;  // crossings with a capsule's or sphere's flat axes add little
        btVector3 axis(0, 0, 0);
        axis[k] = 1;
        for (const btVector3& edge : edges) {
            if (Apart(edge.cross(axis), local)) return true;
        }
    }
    return false;
}

ConvexMeshContact::ConvexMeshContact(const btCollisionAlgorithmConstructionInfo& info,
                                     const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                     bool swapped)
    : btActivatingCollisionAlgorithm(info, a, b), triangles_(info.m_dispatcher1, a, b, swapped), swapped_(swapped) {}

// The casts in processCollision rest on this check, so a type added here must derive from
// btConvexShape and have a branch that handles it there.
bool ConvexMeshContact::Takes(const btCollisionShape& convex, const btCollisionShape& mesh) {
    return (convex.getShapeType() == BOX_SHAPE_PROXYTYPE || TriangleFilter::Knows(convex)) &&
           mesh.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

void ConvexMeshContact::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* convex = swapped_ ? b : a;
    const btCollisionObjectWrapper* mesh = swapped_ ? a : b;
    const auto& shape = static_cast<const btConvexShape&>(*convex->getCollisionShape());
    const auto& concave = static_cast<const btConcaveShape&>(*mesh->getCollisionShape());
    btPersistentManifold* manifold = triangles_.m_manifoldPtr;
    result->setPersistentManifold(manifold);
    // This also computes the convex shape's bounds in the mesh's frame, which are read below as
    // low and high, so it has to run before the walk.
    triangles_.setTimeStepAndCounters(concave.getMargin(), info, convex, mesh, result);
    manifold->setBodies(convex->getCollisionObject(), mesh->getCollisionObject());
    // What the manifold keeps.
    const btScalar keep = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    // The triangles arrive in the mesh's frame, so the convex shape is brought there rather than
    // each triangle into the world.
    const btTransform inMesh = mesh->getWorldTransform().inverseTimes(convex->getWorldTransform());
    triangles_.box = shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (triangles_.box) {
        triangles_.boxContact =
            BoxTriangleContact(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), concave.getMargin(), keep);
        triangles_.boxInMesh = inMesh;
    } else {
        // What a triangle's search keeps: the cores' distance within both margins and the manifold's.
        triangles_.filter = TriangleFilter(shape, inMesh, shape.getMargin() + concave.getMargin() + keep + kRounding);
    }
    const btVector3 &low = triangles_.getAabbMin(), &high = triangles_.getAabbMax();
    // The corners are copied because processTriangle takes them through a mutable pointer, while
    // the leaf stays in the patch for later steps. Returning true keeps the walk going.
    const bool walked = patch_.Walk(concave, low, high, [this](const MeshPatch::Leaf& leaf) {
        btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
        triangles_.processTriangle(corners, leaf.part, leaf.index);
        return true;
    });
    // Walk makes no call when it returns false, so no triangle is handled twice.
    if (!walked) concave.processAllTriangles(&triangles_, low, high);
    if (triangles_.box) triangles_.AddBoxContacts(convex->getWorldTransform(), *mesh, *result);
    result->refreshContactPoints();
    // The wrappers belong to the caller and must not be kept beyond this call.
    triangles_.clearWrapperData();
}

void ConvexMeshContact::getAllContactManifolds(btManifoldArray& manifolds) {
    if (triangles_.m_manifoldPtr) manifolds.push_back(triangles_.m_manifoldPtr);
}

btScalar ConvexMeshContact::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                  btManifoldResult*) {
    return 1.0f;
}

void ConvexMeshContact::Triangles::processTriangle(btVector3* corners, int part, int index) {
    // Bullet's callback tests the triangle against the walk's bounds first, as here.
    if (!TestTriangleAgainstAabb2(corners, getAabbMin(), getAabbMax())) return;
    if (box) {
        const btVector3 local[3] = {boxInMesh.invXform(corners[0]), boxInMesh.invXform(corners[1]),
                                    boxInMesh.invXform(corners[2])};
        BoxTrianglePoint found[BoxTriangleContact::kMaxPoints];
        const int count = boxContact.Find(local, found);
        if (count == 0) return;
        for (int i = 0; i < count; ++i) {
            // The index is taken before the triangle is pushed below: with two triangles already
            // in met, the points of this one get 2, which is where it lands. A triangle that gives
            // no points is not stored.
            found[i].triangle = static_cast<int>(met.size());
            points.push_back(found[i]);
        }
        met.push_back({{corners[0], corners[1], corners[2]}, part, index});
    } else if (!filter.Beyond(corners)) {
        btConvexTriangleCallback::processTriangle(corners, part, index);
    }
}

void ConvexMeshContact::Triangles::AddBoxContacts(const btTransform& boxInWorld,
                                                  const btCollisionObjectWrapper& meshWrap, btManifoldResult& result) {
    int chosen[4];
    const int count = BoxTriangleContact::Spread(points.data(), static_cast<int>(points.size()), chosen);
    const bool meshFirst = result.getBody0Internal() == meshWrap.getCollisionObject();
    // The loop points the result at a wrapper on its own stack, so the mesh's wrapper is
    // remembered here and put back before returning.
    const btCollisionObjectWrapper* kept = meshFirst ? result.getBody0Wrap() : result.getBody1Wrap();
    for (int i = 0; i < count; ++i) {
        const BoxTrianglePoint& p = points[static_cast<std::size_t>(chosen[i])];
        const Met& m = met[static_cast<std::size_t>(p.triangle)];
        // The point names its triangle as Bullet's own search leaves it for the contact callback (which smooths
        // the normals at the mesh's inner seams) and for the collision events: its shape, part and index.
        btTriangleShape triangle(m.corners[0], m.corners[1], m.corners[2]);
        triangle.setMargin(meshWrap.getCollisionShape()->getMargin());
        const btCollisionObjectWrapper wrap(&meshWrap, &triangle, meshWrap.getCollisionObject(),
                                            meshWrap.getWorldTransform(), m.part, m.index);
        if (meshFirst) {
            result.setBody0Wrap(&wrap);
            result.setShapeIdentifiersA(m.part, m.index);
        } else {
            result.setBody1Wrap(&wrap);
            result.setShapeIdentifiersB(m.part, m.index);
        }
        // The points are in the box's frame: the normal is only rotated into the world, the
        // position is also moved.
        result.addContactPoint(boxInWorld.getBasis() * p.normal, boxInWorld(p.point), p.depth);
    }
    if (meshFirst) {
        result.setBody0Wrap(kept);
    } else {
        result.setBody1Wrap(kept);
    }
    // Both lists are emptied together, because the points index into met, and their capacity stays
    // for the next step.
    met.clear();
    points.clear();
}

}  // namespace engine::detail
