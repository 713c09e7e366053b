/*
 * Builds the Bullet objects behind the engine's bodies and collider shapes, and reads or changes a
 * body's velocity and sleep state. NewBody and BuildShape each hand back an owning pointer to a
 * bundle that keeps a Bullet object together with the data it points into, so the two live and die
 * together. BackendDelete frees such a bundle here, where its type is complete.
 */
#include "engine/physics/bullet/BackendObjects.h"

#include "engine/physics/bullet/BulletConvert.h"

namespace engine::detail {
namespace {

constexpr float kSleepLinear = 0.05f;   // m/s
constexpr float kSleepAngular = 0.05f;  // rad/s
constexpr float kSmoothSeamAngle = 0.03f;  // rad, under 2 degrees

}  // namespace

void BackendDelete::operator()(BackendBody* body) const { delete body; }
void BackendDelete::operator()(BackendShape* shape) const { delete shape; }
void BackendDelete::operator()(BackendJoint* joint) const { delete joint; }

BackendPtr<BackendBody> NewBody() {
    BackendPtr<BackendBody> b(new BackendBody);
    b->compound = std::make_unique<btCompoundShape>();
    // A mass above zero makes the body start out dynamic. With no motion state, its pose lives in
    // the body's own world transform.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->compound.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    // Drag is applied before the step: the world's forecast of the pose counts on Bullet's damping being none.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b->body = std::make_unique<btRigidBody>(info);
    // Bullet's world then leaves this body's gravity alone, both when the body is added and when
    // the world's gravity changes.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    return b;
}

Vector3 LinearVelocity(const BackendBody& body) { return FromBt(body.body->getLinearVelocity()); }
void SetLinearVelocity(BackendBody& body, Vector3 value) { body.body->setLinearVelocity(ToBt(value)); }
Vector3 AngularVelocity(const BackendBody& body) { return FromBt(body.body->getAngularVelocity()); }
void SetAngularVelocity(BackendBody& body, Vector3 value) { body.body->setAngularVelocity(ToBt(value)); }
bool IsSleeping(const BackendBody& body) { return body.body->getActivationState() == ISLAND_SLEEPING; }
// The forced form wakes static and kinematic bodies too, and restarts the timer that leads to
// sleep.
void Wake(BackendBody& body) { body.body->activate(true); }

// The velocities are cleared first, so that a body woken later does not carry on with its old
// motion.
void PutToSleep(BackendBody& body) {
    body.body->setLinearVelocity(btVector3(0, 0, 0));
    body.body->setAngularVelocity(btVector3(0, 0, 0));
    body.body->setActivationState(ISLAND_SLEEPING);
}

BackendPtr<BackendShape> BuildShape(ColliderShape&& shape) {
    BackendPtr<BackendShape> s(new BackendShape);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: s->shape = std::make_unique<btBoxShape>(ToBt(shape.halfExtents)); break;
        case ColliderShape::Kind::Sphere: s->shape = std::make_unique<btSphereShape>(shape.radius); break;
        case ColliderShape::Kind::Capsule:
            // Bullet's length runs between the centres of the end caps: radius 0.5 and length 1
            // make a capsule 2 long. An axis other than 0 or 2 gives one along y.
            switch (shape.axis) {
                case 0: s->shape = std::make_unique<btCapsuleShapeX>(shape.radius, shape.length); break;
                case 2: s->shape = std::make_unique<btCapsuleShapeZ>(shape.radius, shape.length); break;
                default: s->shape = std::make_unique<btCapsuleShape>(shape.radius, shape.length); break;
            }
            break;
        case ColliderShape::Kind::Mesh:
            // Moved into the bundle before the array below takes their addresses; resizing either
            // vector afterwards would leave Bullet with stale pointers.
            s->vertices = std::move(shape.vertices);
            s->indices = std::move(shape.indices);
            // Counts are in triangles and corners, strides in bytes: 6 indices and 12 floats make
            // two triangles over four corners.
            s->array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s->indices.size() / 3), s->indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(s->vertices.size() / 3), s->vertices.data(), static_cast<int>(3 * sizeof(float)));
            {
                auto mesh = std::make_unique<btBvhTriangleMeshShape>(s->array.get(), true);
                s->edges = std::make_unique<btTriangleInfoMap>();
                // Only seams inside a nearly flat surface: the folds round a pipe stay edges.
                s->edges->m_maxEdgeAngleThreshold = kSmoothSeamAngle;
                btGenerateInternalEdgeInfo(mesh.get(), s->edges.get());
                s->shape = std::move(mesh);
            }
            break;
    }
    return s;
}

}  // namespace engine::detail
