#pragma once

#include <cstddef>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

class Rigidbody;

namespace detail {

// What the wheel rays of one body can meet in a step, gathered once for all of its wheels: the broadphase
// leaves around them and, of each road mesh among those, the triangles of its tree around them. A wheel's
// ray then tests those triangles alone, with the tests and in the order of the mesh's own ray walk, so it
// finds what that walk finds; the walk from the root of a large road's tree was most of a wheel's cost.
class WheelGround {
public:
    const Rigidbody* body = nullptr;
    std::vector<const btDbvtNode*> leaves;  // in the order Bullet's own ray walk reaches them

    // Gathers, of each triangle mesh among `leaves`, the triangles a ray with both ends inside the world
    // box `low`..`high` can meet.
    void GatherTriangles(const btVector3& low, const btVector3& high);
    // The ray `from`..`to` (world) against leaves[index], as btCollisionWorld::rayTestSingle would test it;
    // false when that leaf is not a gathered mesh or the ray leaves what was gathered: Bullet's test then.
    bool RayTest(std::size_t index, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;

private:
    struct Triangle {
        const btQuantizedBvhNode* node;
        btVector3 corners[3];
    };
    struct Mesh {
        btCollisionObject* object;
        btTransform toLocal;  // from the world into the mesh's frame, for the step
        const btQuantizedBvh* tree;
        unsigned short low[3], high[3];  // the gathered box, quantized as the tree's walk does
        std::size_t first, end;          // its triangles
    };
    // The mesh's tree leaves inside its quantized box, in the tree's order, with their corners; false for a
    // mesh not stored as float corners and int indices, which is left to Bullet.
    bool Gather(Mesh& mesh, btQuantizedBvh& tree, const btStridingMeshInterface& triangles);

    std::vector<int> meshOf_;  // per leaf, its entry in meshes_ or -1
    std::vector<Mesh> meshes_;
    std::vector<Triangle> triangles_;
};

}  // namespace detail
}  // namespace engine
