#include "engine/physics/PhysicsWorld.h"

#include <exception>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A contact hook: its name for the log and the flag of the component types that override it.
struct Hook {
    const char* name;
    bool ComponentType::*declared;
};

// Runs `call` on the components of the collider's object and of its body's object whose type overrides the
// hook, each exception logged. They are listed in `listed` first (a hook may add or remove some); the caller
// keeps that list's storage from one notification to the next.
template <class Call>
void Notify(Collider& collider, Rigidbody* body, const Hook& hook, std::vector<Component*>& listed, Call&& call) {
    GameObject* targets[2] = {collider.gameObject(), body ? body->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
        if (!target || target->IsDestroyed() || !target->activeInHierarchy()) continue;
        listed.clear();
        for (Component* c : target->components()) {
            if (c->type().*hook.declared) listed.push_back(c);
        }
        for (Component* c : listed) {
            if (c->IsDestroyed()) continue;
            try {
                call(*c);
            } catch (const std::exception& e) {
                Log::ErrorF("{0} failed on '{1}': {2}", hook.name, target->name, e.what());
            }
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverCallbacks() {
    // A hook's query may sync the world; the events and their contacts are read from storage of their own.
    delivering_.swap(events_);
    deliveringContacts_.swap(eventContacts_);
    for (Event& e : delivering_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        Rigidbody* bodyA = a->attachedRigidbody();
        Rigidbody* bodyB = b->attachedRigidbody();
        if (e.trigger) {
            static constexpr Hook hooks[] = {{"OnTriggerEnter", &ComponentType::hasOnTriggerEnter},
                                             {"OnTriggerStay", &ComponentType::hasOnTriggerStay},
                                             {"OnTriggerExit", &ComponentType::hasOnTriggerExit}};
            auto call = [&e](Collider& other) {
                return [&e, &other](Component& c) {
                    switch (e.kind) {
                        case Event::Enter: c.OnTriggerEnter(other); break;
                        case Event::Stay: c.OnTriggerStay(other); break;
                        case Event::Exit: c.OnTriggerExit(other); break;
                    }
                };
            };
            Notify(*a, bodyA, hooks[e.kind], listed_, call(*b));
            Notify(*b, bodyB, hooks[e.kind], listed_, call(*a));
            continue;
        }
        static constexpr Hook hooks[] = {{"OnCollisionEnter", &ComponentType::hasOnCollisionEnter},
                                         {"OnCollisionStay", &ComponentType::hasOnCollisionStay},
                                         {"OnCollisionExit", &ComponentType::hasOnCollisionExit}};
        auto deliver = [&e](Collision& collision) {
            return [&e, &collision](Component& c) {
                switch (e.kind) {
                    case Event::Enter: c.OnCollisionEnter(collision); break;
                    case Event::Stay: c.OnCollisionStay(collision); break;
                    case Event::Exit: c.OnCollisionExit(collision); break;
                }
            };
        };
        const auto first = deliveringContacts_.begin() + static_cast<std::ptrdiff_t>(e.firstContact);
        const auto last = first + static_cast<std::ptrdiff_t>(e.contactCount);
        Collision& forA = collisionForA_;
        forA.collider = b;
        forA.rigidbody = bodyB;
        forA.relativeVelocity = e.relativeVelocity;
        forA.impulse = e.impulse;
        forA.contacts.assign(first, last);
        Collision& forB = collisionForB_;
        forB.collider = a;
        forB.rigidbody = bodyA;
        forB.relativeVelocity = -e.relativeVelocity;
        forB.impulse = -e.impulse;
        forB.contacts.assign(first, last);
        for (ContactPoint& cp : forB.contacts) {
            cp.normal = -cp.normal;
            cp.impulse = -cp.impulse;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        Notify(*a, bodyA, hooks[e.kind], listed_, deliver(forA));
        Notify(*b, bodyB, hooks[e.kind], listed_, deliver(forB));
    }
    delivering_.clear();
    deliveringContacts_.clear();
}

}  // namespace engine
