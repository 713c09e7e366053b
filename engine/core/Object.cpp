/*
 * Gives objects their identity through shared handles, hands their destruction to the World and
 * deep-copies game object trees. A copy runs in fixed stages: collect the tree, allocate a handle
 * for each object, build the copies while the clone map is active, link them to each other, place
 * the root and activate it. The map is how copy constructors and Ref copies, which know nothing of
 * the tree, find the new objects.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

struct CloneMap {
    std::unordered_map<ObjectHandle*, ObjectHandle*> handles;
};

constinit thread_local const CloneMap* activeCloneMap = nullptr;

ObjectHandle* ObjectHandle::Allocate() {
    static int nextId = 0;
    auto* h = new ObjectHandle();
    // Ids start at 1, which leaves 0 for a Ref that was never set.
    h->id = ++nextId;
    return h;
}

ObjectHandle* MapToClone(ObjectHandle* source) {
    auto it = activeCloneMap->handles.find(source);
    // A handle outside the copied tree maps to itself, so references to outside objects stay
    // shared with the source.
    return it == activeCloneMap->handles.end() ? source : it->second;
}

}  // namespace detail

Object::Object() : handle_(detail::ObjectHandle::Allocate()) { handle_->object = this; }

Object::Object(const Object& other) : name(other.name), hideFlags(other.hideFlags) {
    detail::ObjectHandle* mapped = detail::RemapHandle(other.handle_);
    // Takes the handle prepared for this object if it is still free; a second copy of the same
    // source in one clone pass finds it taken and gets a fresh one. The added Retain is the
    // object's own reference, next to the one InstantiateObject drops later.
    if (mapped != other.handle_ && mapped->object == nullptr) {
        handle_ = mapped;
        handle_->Retain();
    } else {
        handle_ = detail::ObjectHandle::Allocate();
    }
    handle_->object = this;
}

// Identity stays with the object: handle_ is not assigned, so Refs to either side keep pointing
// where they did.
Object& Object::operator=(const Object& other) {
    name = other.name;
    hideFlags = other.hideFlags;
    return *this;
}

Object::~Object() {
    // Must precede Release, which may delete the handle; Refs that keep it alive then read empty.
    handle_->object = nullptr;
    handle_->Release();
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    World& world = World::Get();
    if (delaySeconds > 0.0f) {
        // Holding a Ref rather than a pointer lets the entry read empty if the object is freed
        // before its time.
        world.delayedDestroys.push_back({Ref<Object>(object), Time::timeAsDouble() + delaySeconds});
        return;
    }
    world.MarkDestroyed(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    World::Get().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    // A null object gives null from both casts, so it leaves at the check below.
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go || !go->scene() || go->IsDestroyed()) return;
    Transform* t = go->transform();
    if (t->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene* persistent = SceneManager::PersistentScene();
    if (go->scene() == persistent) return;
    t->Unlink();
    go->scene_ = persistent;
    t->LinkTo(nullptr);
}

std::vector<Component*> Object::SceneComponents(bool includeInactive) {
    std::vector<Component*> found;
    for (GameObject* go : World::Get().objects) {
        if (!go || go->IsDestroyed() || !go->scene() || !go->scene()->isLoaded()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (Component* c : go->components()) {
            if (!c->IsDestroyed()) found.push_back(c);
        }
    }
    return found;
}

namespace {

// Parents come before their children, so the root is entry 0: A with children B (child C) and D
// gives A, B, C, D.
void CollectTree(const GameObject* go, std::vector<const GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) CollectTree(t->GetChild(i)->gameObject(), out);
}

// Makes the clone map active for the copy constructors and restores the previous one after.
class CloneScope {
public:
    explicit CloneScope(const detail::CloneMap& map) : previous_(detail::activeCloneMap) {
        detail::activeCloneMap = &map;
    }
    ~CloneScope() { detail::activeCloneMap = previous_; }

private:
    const detail::CloneMap* previous_;
};

}  // namespace

Object* Object::InstantiateObject(const Object& original, Transform* parent, bool worldSpace,
                                  const Vector3* position, const Quaternion* rotation) {
    const GameObject* sourceRoot = dynamic_cast<const GameObject*>(&original);
    if (auto* c = dynamic_cast<const Component*>(&original)) sourceRoot = c->gameObject();
    if (!sourceRoot) {
        Log::ErrorF("Instantiate: {0} is neither a GameObject nor a component", original.name);
        return nullptr;
    }

    std::vector<const GameObject*> sources;
    CollectTree(sourceRoot, sources);

    // Every object of the copy gets its identity first, so references between them can be mapped while
    // the copies are built in any order.
    detail::CloneMap map;
    for (const GameObject* go : sources) {
        map.handles[go->handle()] = detail::ObjectHandle::Allocate();
        for (Component* c : go->components()) map.handles[c->handle()] = detail::ObjectHandle::Allocate();
    }

    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    {
        CloneScope scope(map);
        for (const GameObject* source : sources) {
            GameObject* copy = new GameObject(*source);
            copies.push_back(copy);
            for (Component* c : source->components()) {
                const ComponentType& type = c->type();
                if (!type.clone) {
                    Log::ErrorF("Instantiate: component {0} on {1} cannot be copied; left out", type.fullName,
                                source->name);
                    continue;
                }
                Component* cc = type.clone(*c);
                if (auto* t = dynamic_cast<Transform*>(cc)) copy->transform_ = t;
                copy->Attach(cc, type);
            }
        }
    }
    // Read before the releases, which free the handle of a left-out component that no Ref holds.
    // Null when the original itself was left out.
    Object* counterpart = map.handles.at(original.handle())->object;
    for (auto& [source, handle] : map.handles) handle->Release();  // the copies hold their own references

    World& world = World::Get();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        GameObject* copy = copies[i];
        world.Register(copy);
        if (i == 0) continue;
        Transform* sourceParent = sources[i]->transform()->parent();
        // The search finds the parent because only the root's parent can lie outside the tree; the
        // same index then picks the parent's copy.
        auto it = std::find(sources.begin(), sources.end(), sourceParent->gameObject());
        copy->transform()->LinkTo(copies[static_cast<std::size_t>(it - sources.begin())]->transform());
    }

    GameObject* root = copies[0];
    Transform* rootTransform = root->transform();
    root->scene_ = parent ? parent->gameObject()->scene() : world.EnsureActiveScene();
    for (GameObject* copy : copies) copy->scene_ = root->scene_;
    const Transform* sourceTransform = sourceRoot->transform();
    rootTransform->LinkTo(parent);
    // An explicit pose wins. Otherwise a copy without a parent, or one asked for in world space,
    // takes the source's world pose: a source at local x 2 under an unrotated, unscaled parent at
    // x 3 lands at x 5. In the remaining case the copy keeps its cloned pose under the new parent.
    if (position) {
        rootTransform->SetPositionAndRotation(*position, *rotation);
    } else if (!parent || worldSpace) {
        rootTransform->SetPositionAndRotation(sourceTransform->position(), sourceTransform->rotation());
    }
    rootTransform->Touch();

    // Awake and OnEnable only once the whole copy is in place.
    root->RefreshActive();
    return counterpart;
}

}  // namespace engine
