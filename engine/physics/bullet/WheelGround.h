#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/MeshPatch.h"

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
    std::uint64_t usedStep = 0;             // the last step the body's wheels gathered it in

    // Gathers, of each triangle mesh among `leaves`, the triangles a ray with both ends inside the world
    // box `low`..`high` can meet. A mesh keeps the triangles of an earlier call while the box stays inside
    // what they were gathered for and the mesh has not moved; gathered anew, it takes a box stretched over
    // `ahead` (where the body is headed) and a margin, so that the next steps' boxes fall inside it.
    void GatherTriangles(const btVector3& low, const btVector3& high, const btVector3& ahead);
    // The ray `from`..`to` (world) against leaves[index], as btCollisionWorld::rayTestSingle would test it;
    // false when that leaf is not a gathered mesh or the ray leaves what was gathered: Bullet's test then.
    bool RayTest(std::size_t index, const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const;

private:
    struct Mesh {
        // The broadphase proxy's id, new for every object the world takes in: an object gone and another
        // made in its place are not taken for one another.
        int id = 0;
        btCollisionObject* object = nullptr;
        btTransform pose = btTransform::getIdentity();     // the world pose the triangles were gathered at
        btTransform toLocal = btTransform::getIdentity();  // from the world into the mesh's frame
        btQuantizedBvh* tree = nullptr;
        btVector3 worldLow{0, 0, 0}, worldHigh{0, 0, 0};  // the world box gathered for
        MeshPatch patch;  // of that box in the mesh's frame, quantized as the tree's walk does
        std::uint64_t seen = 0;  // the last call that found the mesh among the leaves
        bool gathered = false;   // false for a mesh left to Bullet
    };

    std::vector<int> meshOf_;  // per leaf, its entry in meshes_ or -1
    std::vector<Mesh> meshes_;
    std::uint64_t calls_ = 0;
};

}  // namespace detail
}  // namespace engine
