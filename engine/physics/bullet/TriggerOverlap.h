#pragma once

#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/MeshPatch.h"

namespace engine::detail {

// One of a mesh's triangles, as Bullet's tree walk names it.
struct MeshTriangle {
    int part = -1;
    int index = -1;  // none
};

// What a pair of parts keeps of a mesh from step to step: the triangle it last overlapped at, and the leaves of
// the mesh's tree round it.
struct MeshMemory {
    MeshTriangle last;
    MeshPatch patch;
};

// Bullet's collision algorithm for a pair with a trigger. A trigger only tells whether it overlaps, so instead
// of contact manifolds (closest points, penetration depth, kept across steps) each step leaves one point at
// zero distance per pair of overlapping shapes: a compound's children each count, as with solid contacts.
class TriggerOverlap : public btCollisionAlgorithm {
public:
    explicit TriggerOverlap(btDispatcher* dispatcher);
    ~TriggerOverlap() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    void Add(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, int indexA, int indexB);

    // What a pair of parts (compound child indices, -1 for a whole object) keeps of the mesh among them.
    MeshMemory& MemoryOf(int indexA, int indexB);

    struct Touched {
        int indexA, indexB;
        MeshMemory memory;
    };

    std::vector<btPersistentManifold*> manifolds_;  // four points each, as many as the overlaps need
    int points_ = 0;                                 // written
    std::vector<std::pair<int, int>> written_;       // the pairs of parts whose overlaps they hold, in order
    std::vector<std::pair<int, int>> overlaps_;      // found this step
    std::vector<Touched> touched_;
};

// Gives the pairs with a trigger TriggerOverlap, the contacts of boxes, spheres and capsules against meshes
// ConvexMeshContact and of compounds against meshes CompoundMeshContact; every other pair, and every query,
// Bullet's own algorithms.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // A configuration whose pool of algorithms has room for ours.
    static btDefaultCollisionConstructionInfo Configuration();

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

}  // namespace engine::detail
