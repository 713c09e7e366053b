#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

namespace engine {
namespace {

// Roads are ridden on either face: a pipe from inside.
constexpr int DoubleSided = BT_TRIANGLE_CONVEX_DOUBLE_SIDED | BT_TRIANGLE_CONCAVE_DOUBLE_SIDED;

// A contact with a mesh takes the normal of the face it lies on, not of the edge between two faces, so a
// body sliding over a seam of the road is not stopped by it.
bool SmoothMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b,
                       int partB, int indexB) {
    // The contact's normal is the one on B: only a mesh in that place can be corrected.
    if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, b, a, partB, indexB, DoubleSided);
    return false;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<Backend>()) {
    gContactAddedCallback = SmoothMeshContact;
    Runtime::AddHook(FramePhase::Physics, [] { Get().Step(Time::fixedDeltaTime()); });
    Runtime::AddHook(FramePhase::PhysicsCallbacks, [] { Get().DeliverCallbacks(); }, -1);
    Runtime::OnReset([] {
        Get().Clear();
        Physics::ResetSettings();
    });
}

PhysicsWorld::~PhysicsWorld() = default;

// Components remove themselves when freed, so what is left is only the step's bookkeeping.
void PhysicsWorld::Clear() {
    touching_.clear();
    events_.clear();
    eventContacts_.clear();
    refilterAll_ = false;
    membersChanged_ = true;
}

void PhysicsWorld::Restart() {
    for (FixedJoint* joint : joints_) RemoveConstraint(*joint);
    for (Collider* collider : colliders_) Unbind(*collider);
    backend_ = std::make_unique<Backend>();
    membersChanged_ = true;
}

Rigidbody* PhysicsWorld::OwnerOf(const Component& component) {
    for (const Transform* t = component.transform(); t; t = t->parent()) {
        for (Component* c : t->gameObject()->components()) {
            auto* body = ComponentCast<Rigidbody>(c);
            if (body && body->state_->inWorld) return body;
        }
    }
    return nullptr;
}

}  // namespace engine
