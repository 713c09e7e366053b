#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

namespace engine::detail {

// Bullet's contacts of a body's compound against a triangle mesh, child by child in the same order through the
// same child algorithms, but with the mesh's world bounds and each child's pose and bounds found once a step:
// Bullet's own finds them again for the pass that drops the algorithms of children that have left the mesh's
// bounds, and the mesh's for every child.
class CompoundMeshContact : public btCompoundCollisionAlgorithm {
public:
    using btCompoundCollisionAlgorithm::btCompoundCollisionAlgorithm;

    // Whether a pair of these shapes, the compound first, is one this algorithm takes.
    static bool Takes(const btCollisionShape& compound, const btCollisionShape& mesh);

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

private:
    struct Step;  // one call's shapes, poses and bounds
    void ProcessChild(Step& step, int index);

    // A child's world pose and bounds, found once a step.
    struct Place {
        btTransform pose;
        btVector3 lo, hi;
        bool found = false;  // this step
    };

    btNodeStack stack_;
    btManifoldArray manifolds_;
    std::vector<Place> places_;  // of each child
};

}  // namespace engine::detail
