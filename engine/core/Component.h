#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Collider;
class Collision;
class ComponentType;
class GameObject;
class Transform;
namespace detail {
struct ComponentCastAccess;
}

// Handle of a coroutine started on a component; stops it through StopCoroutine.
class Coroutine {
public:
    Coroutine() = default;

private:
    friend class Component;
    explicit Coroutine(std::shared_ptr<detail::TaskScope> scope) : scope_(std::move(scope)) {}
    std::shared_ptr<detail::TaskScope> scope_;
};

// Behaviour attached to a GameObject. Override the hooks you need in the public section; Update,
// FixedUpdate, LateUpdate and OnGUI cost nothing for types that do not override them.
class Component : public Object {
public:
    Component() = default;
    // Copies the enabled flag and name; everything the runtime tracks starts fresh (used by Instantiate).
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // Grows whenever a component is added, enabled, disabled or destroyed, or an object turns active or
    // inactive: while it stays the same, so do every object's component list and every isActiveAndEnabled().
    static std::uint64_t stateStamp();
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}

    // A value read from content that cannot work: the field (empty for the component as a whole) and what is
    // wrong with it. The template reader asks once the whole file is read, so a check may look at the objects
    // around the component, and reports it as a content error at that field.
    struct ContentProblem {
        std::string field;
        std::string problem;
    };
    virtual std::optional<ContentProblem> CheckContent() const { return std::nullopt; }

    // Binds a task that has already started (tasks run eagerly up to their first wait) to this component:
    // it is dropped when the component is destroyed, its object deactivated, or StopCoroutine(All) is called.
    Coroutine StartCoroutine(Task<> routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Calls a method registered for this component's type (TypeRegistry) after `time` seconds of game
    // time, at a task phase; repeating every `repeatRate` seconds after that.
    void Invoke(std::string_view method, float time);
    void InvokeRepeating(std::string_view method, float time, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    friend class World;
    friend struct detail::ComponentCastAccess;

    // Grows the stamp, and marks `at` (when there is one) and the objects above it as changed at it.
    static void StateChanged(GameObject* at);

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not: the component receives hooks
    bool started_ = false;
    int dispatchIndex_[4] = {-1, -1, -1, -1};
    std::vector<std::shared_ptr<detail::TaskScope>> coroutines_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
