#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <vector>

#include "engine/physics/bullet/BoxTriangleContact.h"
#include "engine/physics/bullet/MeshPatch.h"

namespace engine::detail {

// A sphere's or capsule's core (the shape inside its margin) in a mesh's frame, and how far from it a triangle
// may lie and still be worth a contact search.
class TriangleFilter {
public:
    TriangleFilter() = default;
    TriangleFilter(const btConvexShape& convex, const btTransform& pose, btScalar reach);

    static bool Knows(const btCollisionShape& shape);

    // Whether the triangle lies provably farther than the reach from the core: apart by more than that along
    // one of the shape's own axes, the triangle's normal, one of its edges' outward normals in its plane, or a
    // crossing of an edge with an axis along which the core has length.
    bool Beyond(const btVector3* corners) const;

private:
    bool Apart(const btVector3& axis, const btVector3 (&corners)[3]) const;

    btMatrix3x3 basis_ = btMatrix3x3::getIdentity();  // the shape's axes in the mesh's frame
    btVector3 center_{0, 0, 0};
    btVector3 half_{0, 0, 0};  // the core's half extents along its axes: a capsule's half segment, a sphere none
    btScalar reach_ = 0;
};

// The contacts of a convex shape against a triangle mesh, Bullet's walk over the same triangles into the same
// manifold. A box meets each triangle in a test of our own, which gives every corner of the box resting on the
// triangle at once; a sphere or capsule in Bullet's search (GJK, with EPA where the cores overlap), but not
// for a triangle provably out of its reach: the search would keep no point from it and costs some ten
// thousand instructions. The triangles come from the leaves of the mesh's tree gathered round the shape, and
// ahead of it, for the steps to come, while its walk's box stays inside what was gathered.
class ConvexMeshContact : public btActivatingCollisionAlgorithm {
public:
    ConvexMeshContact(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b, bool swapped);

    // Whether a pair of these shapes, the convex one first, is one this algorithm takes.
    static bool Takes(const btCollisionShape& convex, const btCollisionShape& mesh);

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;
    // The world's dispatch is discrete: no time of impact is ever asked for.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override;

private:
    struct Triangles : btConvexTriangleCallback {
        using btConvexTriangleCallback::btConvexTriangleCallback;
        void processTriangle(btVector3* corners, int part, int index) override;
        // The box's points against all the triangles met, the best four of them, into the manifold.
        void AddBoxContacts(const btTransform& boxInWorld, const btCollisionObjectWrapper& meshWrap,
                            btManifoldResult& result);

        TriangleFilter filter;
        // For a box: its test, its pose in the mesh's frame, and what it met.
        bool box = false;
        BoxTriangleContact boxContact;
        btTransform boxInMesh;
        struct Met {
            btVector3 corners[3];
            int part, index;
        };
        std::vector<Met> met;
        std::vector<BoxTrianglePoint> points;  // in the box's frame, each naming its triangle in `met`
    };

    Triangles triangles_;
    bool swapped_;
    MeshPatch patch_;  // of the mesh round the shape
};

}  // namespace engine::detail
