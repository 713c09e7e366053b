#include "engine/physics/PhysicsWorld.h"

#include <array>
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

// The trigger hooks, then the collision hooks, each in the order of the event kinds.
constexpr Hook kHooks[] = {{"OnTriggerEnter", &ComponentType::hasOnTriggerEnter},
                           {"OnTriggerStay", &ComponentType::hasOnTriggerStay},
                           {"OnTriggerExit", &ComponentType::hasOnTriggerExit},
                           {"OnCollisionEnter", &ComponentType::hasOnCollisionEnter},
                           {"OnCollisionStay", &ComponentType::hasOnCollisionStay},
                           {"OnCollisionExit", &ComponentType::hasOnCollisionExit}};
constexpr const Hook* kTriggerHooks = kHooks;
constexpr const Hook* kCollisionHooks = kHooks + 3;

// A hook's bit in PhysicsWorld::DeclaredHooks: its place in kHooks.
constexpr unsigned Bit(const Hook& hook) { return 1u << (&hook - kHooks); }

// The objects whose components hear a collider's contacts: its own and its body's.
std::array<GameObject*, 2> Targets(Collider& collider, Rigidbody* body) {
    std::array<GameObject*, 2> targets = {collider.gameObject(), body ? body->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    return targets;
}

// Runs `call` on the components of the collider's object and of its body's object whose type overrides the
// hook, each exception logged. They are listed in `listed` first (a hook may add or remove some); the caller
// keeps that list's storage from one notification to the next.
template <class Call>
void Notify(Collider& collider, Rigidbody* body, const Hook& hook, std::vector<Component*>& listed, Call&& call) {
    for (GameObject* target : Targets(collider, body)) {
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

// Most contacts reach no hook at all (a car's triggers staying on the track's areas, step after step): what
// the two objects' components declare is kept until a component comes, goes or switches, or the collider
// moves to another body, instead of listing them again for every event.
unsigned PhysicsWorld::DeclaredHooks(Collider& collider, Rigidbody* body) {
    Collider::State& s = *collider.state_;
    const std::uint64_t stamp = Component::stateStamp();
    if (s.hooksStamp == stamp && s.hooksBody == body) return s.hooks;
    unsigned hooks = 0;
    for (GameObject* target : Targets(collider, body)) {
        if (!target) continue;
        for (const Component* c : target->components()) {
            for (const Hook& hook : kHooks) {
                if (c->type().*hook.declared) hooks |= Bit(hook);
            }
        }
    }
    s.hooks = hooks;
    s.hooksStamp = stamp;
    s.hooksBody = body;
    return hooks;
}

void PhysicsWorld::DeliverCallbacks() {
    // A hook's query may sync the world; the events and their contacts are read from storage of their own.
    delivering_.swap(events_);
    deliveringContacts_.swap(eventContacts_);
    // Asked just before each side's turn: the other side's hooks may have added components.
    auto hears = [](Collider& c, Rigidbody* body, const Hook& hook) {
        return (DeclaredHooks(c, body) & Bit(hook)) != 0;
    };
    for (Event& e : delivering_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        Rigidbody* bodyA = a->attachedRigidbody();
        Rigidbody* bodyB = b->attachedRigidbody();
        if (e.trigger) {
            const Hook& hook = kTriggerHooks[e.kind];
            auto call = [&e](Collider& other) {
                return [&e, &other](Component& c) {
                    switch (e.kind) {
                        case Event::Enter: c.OnTriggerEnter(other); break;
                        case Event::Stay: c.OnTriggerStay(other); break;
                        case Event::Exit: c.OnTriggerExit(other); break;
                    }
                };
            };
            if (hears(*a, bodyA, hook)) Notify(*a, bodyA, hook, listed_, call(*b));
            if (hears(*b, bodyB, hook)) Notify(*b, bodyB, hook, listed_, call(*a));
            continue;
        }
        const Hook& hook = kCollisionHooks[e.kind];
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
        if (hears(*a, bodyA, hook)) {
            Collision& forA = collisionForA_;
            forA.collider = b;
            forA.rigidbody = bodyB;
            forA.relativeVelocity = e.relativeVelocity;
            forA.impulse = e.impulse;
            forA.contacts.assign(first, last);
            Notify(*a, bodyA, hook, listed_, deliver(forA));
        }
        if (hears(*b, bodyB, hook)) {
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
            Notify(*b, bodyB, hook, listed_, deliver(forB));
        }
    }
    delivering_.clear();
    deliveringContacts_.clear();
}

}  // namespace engine
