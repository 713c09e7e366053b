#include "engine/physics/bullet/ConvexMeshContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>

namespace engine::detail {
namespace {

// Room left to the searches' own rounding (they work in world space, at positions up to kilometres), in metres.
constexpr btScalar kRounding = 0.02f;

}  // namespace

TriangleFilter::TriangleFilter(const btConvexShape& convex, const btTransform& pose, btScalar reach)
    : basis_(pose.getBasis()), center_(pose.getOrigin()), reach_(reach) {
    if (convex.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        half_ = static_cast<const btBoxShape&>(convex).getHalfExtentsWithoutMargin();
    } else if (convex.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(convex);
        half_[capsule.getUpAxis()] = capsule.getHalfHeight();
    }
}

bool TriangleFilter::Knows(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool TriangleFilter::Apart(const btVector3& axis, const btVector3 (&corners)[3]) const {
    const btScalar a = axis.dot(corners[0]), b = axis.dot(corners[1]), c = axis.dot(corners[2]);
    const btScalar extent = half_[0] * btFabs(axis[0]) + half_[1] * btFabs(axis[1]) + half_[2] * btFabs(axis[2]);
    // The nearer of the triangle's two ends along the axis, beyond the core's.
    const btScalar gap = btMax(btMin(a, btMin(b, c)), -btMax(a, btMax(b, c))) - extent;
    // The axis is not of unit length: the gap is compared in its units. A NaN compares false: not apart.
    return gap > 0 && gap * gap > reach_ * reach_ * axis.length2();
}

bool TriangleFilter::Beyond(const btVector3* corners) const {
    // The corners in the shape's frame, about its centre, where the core is a box (flat for a capsule, a point
    // for a sphere) along the axes.
    const btVector3 local[3] = {(corners[0] - center_) * basis_, (corners[1] - center_) * basis_,
                                (corners[2] - center_) * basis_};
    for (int k = 0; k < 3; ++k) {
        const btScalar lo = btMin(local[0][k], btMin(local[1][k], local[2][k]));
        const btScalar hi = btMax(local[0][k], btMax(local[1][k], local[2][k]));
        if (btMax(lo, -hi) - half_[k] > reach_) return true;
    }
    const btVector3 edges[3] = {local[1] - local[0], local[2] - local[1], local[0] - local[2]};
    const btVector3 normal = edges[0].cross(edges[1]);
    if (Apart(normal, local)) return true;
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

bool ConvexMeshContact::Takes(const btCollisionShape& convex, const btCollisionShape& mesh) {
    return TriangleFilter::Knows(convex) && mesh.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

void ConvexMeshContact::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                         const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* convex = swapped_ ? b : a;
    const btCollisionObjectWrapper* mesh = swapped_ ? a : b;
    const auto& shape = static_cast<const btConvexShape&>(*convex->getCollisionShape());
    const auto& concave = static_cast<const btConcaveShape&>(*mesh->getCollisionShape());
    btPersistentManifold* manifold = triangles_.m_manifoldPtr;
    result->setPersistentManifold(manifold);
    triangles_.setTimeStepAndCounters(concave.getMargin(), info, convex, mesh, result);
    manifold->setBodies(convex->getCollisionObject(), mesh->getCollisionObject());
    // What a triangle's search keeps: the cores' distance within both margins and the breaking threshold.
    const btScalar reach = shape.getMargin() + concave.getMargin() + manifold->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold + kRounding;
    triangles_.filter =
        TriangleFilter(shape, mesh->getWorldTransform().inverseTimes(convex->getWorldTransform()), reach);
    concave.processAllTriangles(&triangles_, triangles_.getAabbMin(), triangles_.getAabbMax());
    result->refreshContactPoints();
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
    if (!TestTriangleAgainstAabb2(corners, getAabbMin(), getAabbMax()) || filter.Beyond(corners)) return;
    btConvexTriangleCallback::processTriangle(corners, part, index);
}

}  // namespace engine::detail
