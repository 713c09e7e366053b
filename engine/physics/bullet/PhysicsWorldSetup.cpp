#include "engine/physics/PhysicsWorld.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/bullet/PhysicsWorldBackend.h"

namespace engine {

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : backend_(std::make_unique<Backend>()) {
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
    pairs_.clear();
    pairOrder_.clear();
    events_.clear();
    refilterAll_ = false;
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
