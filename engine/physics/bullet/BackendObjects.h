#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBackend.h"

namespace engine::detail {

constexpr float kFriction = 0.6f;
// How far a moving object's broadphase bounds reach ahead of it, in halves of its size (2: its whole size): at
// racing speed it is put back into the tree, and its new pairs searched, every few steps instead of every step.
constexpr float kBoundsPrediction = 2.0f;
// The solver's passes over the contacts per step. The wheels are rays, so it only settles body contacts
// (landings, kerbs, rams): six do that, and Bullet's own ten made a race's solving 30 % dearer.
constexpr int kSolverIterations = 6;

// The velocities Bullet gives a kinematic body that has not moved over a step of `step` seconds, for the pose
// it stands at (most kinematic bodies stand still for a whole level): they depend on nothing else.
struct StillPose {
    bool known = false;
    btTransform pose = btTransform::getIdentity();
    btScalar step = 0;
    btVector3 linear, angular;
};

struct BackendBody {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    StillPose still;
};

struct BackendShape {
    // A mesh's scaled copy, which Bullet reads from for as long as the shape lives.
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btTriangleInfoMap> edges;  // which of a mesh's edges are inside it
    std::unique_ptr<btCollisionShape> shape;        // its user pointer the collider
    std::unique_ptr<btCollisionObject> standalone;  // its own object in the world, when not a body's child
};

struct BackendJoint {
    btJointFeedback feedback;
    std::unique_ptr<btFixedConstraint> constraint;
};

BackendPtr<BackendShape> BuildShape(ColliderShape&& shape);

}  // namespace engine::detail
