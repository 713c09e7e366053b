#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class ComponentType;
class Scene;
class Transform;

namespace detail {
template <class T>
const ComponentType& TypeOf();  // ComponentType::Of, defined with ComponentType
}

// A node of the scene tree: name, tag, layer, active flag, a Transform and components. Owned by the runtime;
// hold a Ref to keep one past the current call.
class GameObject final : public Object {
public:
    // At the root of the active scene, or under `parent` (in the parent's scene).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // Outside every scene (templates to instantiate): never awoken, updated or found.
    static GameObject* CreateAsset(std::string name);
    // First active object with that name in the loaded scenes; a name with '/' is a path of child names, and a
    // leading '/' anchors it at a root object.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    // An unknown tag is an error (logged) and leaves the tag unchanged; define tags with Tags::Add.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    void SetActive(bool value);
    // Activates a loaded scene's roots as one: every object of them counts as active before the first Awake
    // runs, so a component that looks for another by type while it wakes finds it wherever it stands.
    static void ActivateTogether(const std::vector<GameObject*>& roots, const std::vector<bool>& active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Component::stateStamp() at the last state change to this object or one below it, made while it was
    // below: while it and Transform::hierarchyStamp() stay the same, so do the component lists and the
    // isActiveAndEnabled() of the whole tree.
    std::uint64_t treeStateStamp() const { return treeStateStamp_; }

    // A component derived from Transform (a UI rect transform) takes the place of the plain Transform,
    // keeping its pose and place in the tree; null when the object has such a transform already.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(!std::is_same_v<T, Transform>, "every GameObject has its Transform already");
        T* component = new T(std::forward<Args>(args)...);
        return static_cast<T*>(Add(component, detail::TypeOf<T>()));
    }
    // By registered type (loaders building objects from data); null when the type has no factory.
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (Component* c : components_) {
            if (T* t = ComponentCast<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (T* t = ComponentCast<T>(c)) found.push_back(t);
        }
        return found;
    }
    // This object first, then its parents; inactive objects only when asked.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        for (Component* c : ComponentsInTree(includeInactive)) {
            if (T* t = ComponentCast<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : ComponentsInTree(includeInactive)) {
            if (T* t = ComponentCast<T>(c)) found.push_back(t);
        }
        return found;
    }
    // Every component, the Transform first.
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class World;

    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // Instantiate: copies the object's own fields, not its parts

    GameObject* parentObject() const;
    std::vector<Component*> ComponentsInTree(bool includeInactive) const;
    void Attach(Component* component, const ComponentType& type);
    Component* Add(Component* component, const ComponentType& type);
    Component* ReplaceTransform(Transform* replacement, const ComponentType& type);
    // Recomputes activeInHierarchy for this subtree and runs the enable/disable hooks that follow.
    void RefreshActive();
    // The active flags of this tree from its parent's, nobody told.
    void MarkActiveQuietly();

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    std::vector<Component*> components_;
    int worldIndex_ = -1;
    std::uint64_t treeStateStamp_ = 0;
};

inline Transform* Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/ComponentType.h"
#include "engine/core/Transform.h"
