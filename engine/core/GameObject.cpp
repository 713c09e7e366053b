/*
 * Builds the objects of the scene tree, swaps their transforms and searches them by name or path.
 * An object's Transform is attached first and stays at the front of its component list. Whether an
 * object counts as active follows from its scene, its own flag and its parent's result, and that
 * cached answer decides which components are woken and which branches a search enters.
 * RefreshActive updates it and notifies components on the way down, while ActivateTogether sets
 * whole trees first and wakes them afterwards.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Tags.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string objectName) { name = std::move(objectName); }

// The transform, scene and component list keep their defaults, and the copy starts inactive in the
// hierarchy whatever the original was.
GameObject::GameObject(const GameObject& other)
    : Object(other), layer(other.layer), tag_(other.tag_), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Get();
    auto* go = new GameObject(std::move(name));
    go->transform_ = new Transform();
    go->Attach(go->transform_, ComponentType::Of<Transform>());
    world.Register(go);
    go->scene_ = parent ? parent->gameObject()->scene_ : world.EnsureActiveScene();
    go->transform_->LinkTo(parent);
    // Comes last because it reads the scene and the parent link set just above. Under a parent
    // without a scene the new object gets none either and stays inactive.
    go->RefreshActive();
    return go;
}

// With no scene, RefreshActive can never work out an active state for the object, whatever its own
// flag says.
GameObject* GameObject::CreateAsset(std::string name) {
    auto* go = new GameObject(std::move(name));
    go->transform_ = new Transform();
    go->Attach(go->transform_, ComponentType::Of<Transform>());
    World::Get().Register(go);
    go->transform_->LinkTo(nullptr);
    return go;
}

void GameObject::Attach(Component* component, const ComponentType& type) {
    // The owner and type are set before the world hears of the component, so code run by its
    // activation can already reach its object.
    component->gameObject_ = this;
    component->type_ = &type;
    components_.push_back(component);
    World::Get().RegisterDispatch(component);
    World::Activate(component);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::ErrorF("Component {0} cannot be created without arguments", type.fullName);
        return nullptr;
    }
    return Add(type.create(), type);
}

// Takes ownership of the component. A refused transform is deleted and null comes back, so the
// caller must use the result and not the pointer it passed.
Component* GameObject::Add(Component* component, const ComponentType& type) {
    if (auto* t = dynamic_cast<Transform*>(component)) return ReplaceTransform(t, type);
    Attach(component, type);
    return component;
}

Component* GameObject::ReplaceTransform(Transform* replacement, const ComponentType& type) {
    Transform* old = transform_;
    // Only a plain Transform may be replaced. Each type has a single ComponentType, so comparing
    // addresses tells a plain one from a derived one.
    if (old->type_ != &ComponentType::Of<Transform>()) {
        Log::ErrorF("'{0}' already has a {1}; {2} not added", name, old->type_->simpleName, type.simpleName);
        delete replacement;
        return nullptr;
    }
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_ = std::move(old->children_);
    replacement->watchers_ = old->watchers_;
    // The children still point at the old transform, which is deleted below.
    for (Transform* child : replacement->children_) child->parent_ = replacement;
    // Overwriting the old entry in its sibling list, instead of erasing and appending, keeps the
    // object's place among its siblings.
    std::vector<Transform*>& siblings = old->Siblings();
    *std::find(siblings.begin(), siblings.end(), old) = replacement;

    replacement->gameObject_ = this;
    replacement->type_ = &type;
    components_.front() = replacement;
    transform_ = replacement;
    World::Get().RegisterDispatch(replacement);
    replacement->Touch();
    World::Get().UnregisterDispatch(old);
    // Deleted only once the tree, the component list and transform_ all lead to the replacement
    // and the world has dropped the old one from dispatch.
    delete old;
    World::Activate(replacement);
    return replacement;
}

void GameObject::SetTag(std::string_view tag) {
    if (!Tags::Exists(tag)) {
        Log::ErrorF("Tag: {0} is not defined.", tag);
        return;
    }
    tag_ = std::string(tag);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Under an inactive parent only the object's own flag changes: the refresh finds the same
    // result as before and tells nobody.
    RefreshActive();
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::RefreshActive() {
    const GameObject* parent = parentObject();
    const bool active = scene_ && activeSelf_ && !destroyed_ && (!parent || parent->activeInHierarchy_);
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    Component::StateChanged(this);
    // Goes by index because a component woken here may add another to the same object and make the
    // vector reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (active) {
            // A component just woken may have switched this object off again; the nested refresh
            // has then dealt with its components, and waking the rest would undo that.
            if (!activeInHierarchy_) break;
            World::Activate(c);
        } else {
            c->StopAllCoroutines();
            World::Deactivate(c);
        }
    }
    // Walks a copy, as hooks run below may change the child list. Each child works out its state
    // from the parent it has when its turn comes.
    std::vector<Transform*> children = transform_->children_;
    for (Transform* child : children) child->gameObject()->RefreshActive();
}

// The object's own flag is set before the recursion, since each child reads it from its parent.
void GameObject::MarkActiveQuietly() {
    const GameObject* parent = parentObject();
    activeInHierarchy_ = scene_ && activeSelf_ && !destroyed_ && (!parent || parent->activeInHierarchy_);
    for (Transform* child : transform_->children_) child->gameObject()->MarkActiveQuietly();
}

// The two vectors run in parallel, one wanted state per root. A root already in that state is
// passed over and its components are not woken here.
void GameObject::ActivateTogether(const std::vector<GameObject*>& roots, const std::vector<bool>& active) {
    std::vector<GameObject*> woken;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->activeSelf_ == active[i]) continue;
        roots[i]->activeSelf_ = active[i];
        roots[i]->MarkActiveQuietly();
        if (roots[i]->activeInHierarchy_) woken.push_back(roots[i]);
    }
    // Each root's components are gathered only when its turn comes, so a root switched off by an
    // earlier one yields an empty list.
    for (GameObject* root : woken) {
        // An object a component woken before it switched off (or destroyed) stays asleep with its children.
        for (Component* c : root->ComponentsInTree(false)) World::Activate(c);
    }
}

std::vector<Component*> GameObject::ComponentsInTree(bool includeInactive) const {
    std::vector<Component*> found;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!includeInactive && !o->activeInHierarchy_) continue;
        found.insert(found.end(), o->components_.begin(), o->components_.end());
        const auto& kids = o->transform_->children_;
        // Pushed in reverse so the first child is popped first. A root with children A and B,
        // where A has child C, gives root, A, C, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    return found;
}

namespace {

GameObject* FindInTree(Transform* t, std::string_view name) {
    GameObject* go = t->gameObject();
    // An inactive object hides its whole branch from the search.
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name == name) return go;
    for (int i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindInTree(t->GetChild(i), name)) return found;
    }
    return nullptr;
}

// Every active object named `first` whose child path `rest` leads to an active object.
GameObject* FindPath(Transform* t, std::string_view first, std::string_view rest, bool anywhere) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (go->name == first) {
        // A match whose remaining path leads nowhere does not end the search: for "A/B", an A
        // without B is passed over and a later A can still answer.
        Transform* target = rest.empty() ? t : t->Find(rest);
        if (target && target->gameObject()->activeInHierarchy()) return target->gameObject();
    }
    // An anchored path is tried against the root objects only, so it never goes deeper looking for
    // its first name.
    if (!anywhere) return nullptr;
    for (int i = 0; i < t->childCount(); ++i) {
        if (GameObject* found = FindPath(t->GetChild(i), first, rest, true)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Get();
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    // "/Root/Hand" is anchored and splits into first "Root" and rest "Hand". "/Root" leaves the
    // rest empty, so the root itself is the result.
    const bool anchored = !nameOrPath.empty() && nameOrPath.front() == '/';
    std::string_view path = anchored ? nameOrPath.substr(1) : nameOrPath;
    const auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : world.LoadedScenes()) {
        for (Transform* root : std::vector<Transform*>(scene->roots_)) {
            GameObject* found = isPath ? FindPath(root, first, rest, !anchored) : FindInTree(root, nameOrPath);
            if (found) return found;
        }
    }
    return nullptr;
}

}  // namespace engine
