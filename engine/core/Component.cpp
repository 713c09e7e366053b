/*
 * Implements the parts of a component that touch shared runtime state: the change stamp,
 * activation, coroutines and calls by method name. Coroutines are tracked through shared scopes
 * and named calls through lists in the World; both are stopped by setting a cancelled flag that
 * the other holders of the entry can see.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::uint64_t stateChanges = 1;

}  // namespace

std::uint64_t Component::stateStamp() { return stateChanges; }

void Component::StateChanged(GameObject* at) {
    ++stateChanges;
    // The object and its ancestors get the same stamp, so one comparison at a parent shows whether
    // a change was reported below it.
    for (GameObject* o = at; o; o = o->parentObject()) o->treeStateStamp_ = stateChanges;
}

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    StateChanged(gameObject_);
    // Without an object or before waking, only the flag and the stamp change; the World is not
    // told.
    if (!gameObject_ || !awoken_) return;
    if (enabled) {
        World::Activate(this);
    } else {
        World::Deactivate(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed_;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

Coroutine Component::StartCoroutine(Task<> routine) {
    // A use count of 1 means that only this list still holds the scope, so the entry can go. A
    // handle kept by a caller keeps its entry here.
    std::erase_if(coroutines_, [](const auto& scope) { return scope.use_count() == 1; });
    detail::PromiseBase* frame = routine.state() ? routine.state()->frame : nullptr;
    if (!frame) return {};
    std::shared_ptr<detail::TaskScope> scope = frame->scope;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::ErrorF("Coroutine couldn't be started because the game object '{0}' is inactive!",
                    gameObject_ ? gameObject_->name : name);
        // The task has already run up to its first wait, so refusing it takes a cancelled scope
        // and not just an empty handle.
        scope->cancelled = true;
        return {};
    }
    scope->owner = Ref<Object>(this);
    scope->hasOwner = true;
    coroutines_.push_back(scope);
    return Coroutine(std::move(scope));
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (routine.scope_) routine.scope_->cancelled = true;
}

void Component::StopAllCoroutines() {
    // Clearing the list alone would only drop this component's share of the scopes; the flag
    // reaches whoever else holds them.
    for (auto& scope : coroutines_) scope->cancelled = true;
    coroutines_.clear();
}

void Component::Invoke(std::string_view method, float time) { InvokeRepeating(method, time, -1.0f); }

void Component::InvokeRepeating(std::string_view method, float time, float repeatRate) {
    const ComponentType::Method* call = type_ ? type_->FindMethod(method) : nullptr;
    if (!call) {
        Log::ErrorF("Trying to Invoke method: {0}.{1} couldn't be called.", type_ ? type_->simpleName : name,
                    method);
        return;
    }
    // Zero is refused, while a negative rate means a single call, which is how Invoke uses this
    // method.
    if (repeatRate == 0.0f) {
        Log::ErrorF("InvokeRepeating: {0}.{1} needs a repeat rate above 0", type_->simpleName, method);
        return;
    }
    // At game time 10 with a time of 2, the call is due at 12. A rate of -3 is stored as -1.
    World::Get().invocations.push_back({Ref<Component>(this), std::string(method), call,
                                        Time::timeAsDouble() + time, repeatRate < 0.0f ? -1.0f : repeatRate});
}

namespace {

// Visits the target's calls that are not cancelled, in the waiting list and in the running one
// when there is one. A visitor that returns true ends the search.
template <class Match>
void ForEachInvocation(const Component* target, Match&& match) {
    World& world = World::Get();
    for (auto* list : {&world.invocations, world.runningInvocations}) {
        if (!list) continue;
        for (World::Invocation& inv : *list) {
            if (!inv.cancelled && inv.target.get() == target && match(inv)) return;
        }
    }
}

}  // namespace

void Component::CancelInvoke() {
    ForEachInvocation(this, [](World::Invocation& inv) {
        // Only flagged, since erasing here would upset the loop that is visiting the entry.
        inv.cancelled = true;
        return false;
    });
}

void Component::CancelInvoke(std::string_view method) {
    ForEachInvocation(this, [method](World::Invocation& inv) {
        if (inv.method == method) inv.cancelled = true;
        return false;
    });
}

bool Component::IsInvoking() const {
    bool found = false;
    // The assignment yields true, so the search stops at the first call found.
    ForEachInvocation(this, [&found](World::Invocation&) { return found = true; });
    return found;
}

bool Component::IsInvoking(std::string_view method) const {
    bool found = false;
    // The comparison's result is also returned, so calls to other methods are passed over until
    // one matches.
    ForEachInvocation(this, [&found, method](World::Invocation& inv) { return found = inv.method == method; });
    return found;
}

}  // namespace engine
