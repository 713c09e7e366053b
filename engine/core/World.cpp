/*
 * Stores the game objects and takes them through activation, deactivation, destruction, timed
 * calls and scene changes. Destruction has two stages: MarkDestroyed flags and queues, then
 * ProcessDestroys or DestroyNow runs the hooks and frees the memory. Freed entries become null in
 * the object and dispatch lists until Compact closes the gaps and renumbers the rest. Hooks can
 * create, destroy or schedule more work, so the queues are moved out before they are walked and
 * refs are tested again after hooks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// The stored index lets FreeTree null the object's slot without a search.
void World::Register(GameObject* object) {
    object->worldIndex_ = static_cast<int>(objects.size());
    objects.push_back(object);
}

void World::RegisterDispatch(Component* component) {
    const ComponentType& type = *component->type_;
    // The order must match the Hook enum, as the same number picks the flag, the list and the
    // component's index.
    const bool wants[HookCount] = {type.hasUpdate, type.hasFixedUpdate, type.hasLateUpdate, type.hasOnGUI};
    for (int h = 0; h < HookCount; ++h) {
        if (!wants[h]) continue;
        component->dispatchIndex_[h] = static_cast<int>(dispatch[h].size());
        dispatch[h].push_back(component);
    }
}

void World::UnregisterDispatch(Component* component) {
    for (int h = 0; h < HookCount; ++h) {
        int& index = component->dispatchIndex_[h];
        if (index < 0) continue;
        // The slot is nulled, not erased, so the indices of later components and any walk over the
        // list stay valid. Index -1 marks the component as unlisted, which makes a second call do
        // nothing.
        dispatch[h][static_cast<std::size_t>(index)] = nullptr;
        index = -1;
        needsCompaction = true;
    }
}

namespace {

// Runs a call on a component, logging an exception as "Type.name: what" instead of letting it end the frame.
// The name is only read for the log, so a hook's is passed as it is, unmeasured: hooks run by the thousand a frame.
template <class Name, class Call>
void Guarded(const Component* component, const Name& name, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::ErrorF("{0}.{1}: {2}", component->type().simpleName, name, e.what());
    } catch (...) {
        Log::ErrorF("{0}.{1}: unknown exception", component->type().simpleName, name);
    }
}

}  // namespace

void World::Call(Component* component, void (Component::*hook)(), const char* hookName) {
    Guarded(component, hookName, [&] { (component->*hook)(); });
}

// Compares the exact type, so a type derived from Transform is not plain and gets its hooks.
bool World::IsPlainTransform(const Component* c) { return c->type_ == &ComponentType::Of<Transform>(); }

// May be called repeatedly: awoken_ lets Awake run once, and live_ lets OnEnable run once per
// active period. A disabled component on an active object still gets Awake, but not OnEnable.
void World::Activate(Component* c) {
    GameObject* go = c->gameObject_;
    Component::StateChanged(go);
    if (c->destroyed_ || !go->activeInHierarchy_) return;
    if (IsPlainTransform(c)) {
        c->awoken_ = c->live_ = c->started_ = true;  // nothing to call: skip the start queue
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        Call(c, &Component::Awake, "Awake");
    }
    // Everything is tested again because Awake may have disabled, destroyed or deactivated the
    // component, or already activated it through a nested call.
    if (c->enabled_ && !c->live_ && !c->destroyed_ && go->activeInHierarchy_) {
        // Set before the hook, so a nested Activate from OnEnable doesn't call it a second time.
        c->live_ = true;
        Call(c, &Component::OnEnable, "OnEnable");
        // A component switched off and on again before it has started is queued twice, so the
        // queue can hold duplicates.
        if (!c->started_) Get().startQueue.emplace_back(c);
    }
}

void World::Deactivate(Component* c) {
    Component::StateChanged(c->gameObject_);
    // Only a live component gets OnDisable, which pairs each call with an earlier OnEnable.
    if (!c->live_) return;
    c->live_ = false;
    if (!IsPlainTransform(c)) Call(c, &Component::OnDisable, "OnDisable");
}

// Flags the whole tree at once, but MarkDestroyed queues only its top object; the rest are reached
// through it.
void World::MarkTree(GameObject* go) {
    go->MarkDestroyed();
    for (Component* c : go->components_) c->MarkDestroyed();
    for (Transform* child : go->transform_->children_) MarkTree(child->gameObject_);
}

void World::MarkDestroyed(Object* object) {
    if (object->destroyed_) return;
    auto* go = dynamic_cast<GameObject*>(object);
    auto* c = go ? nullptr : dynamic_cast<Component*>(object);
    Component::StateChanged(go ? go : c ? c->gameObject_ : nullptr);
    if (go) {
        MarkTree(go);
    } else if (c) {
        // A transform goes only with its game object. Returning here leaves destroyed_ false,
        // which DestroyNow tests to see that nothing is to be done.
        if (c == c->gameObject_->transform_) {
            Log::ErrorF("Can't destroy Transform component of '{0}'. If you want to destroy the game object, "
                        "please call 'Destroy' on the game object instead.",
                        c->gameObject_->name);
            return;
        }
        c->MarkDestroyed();
    } else {
        // Objects that are neither game objects nor components are just flagged: they are not
        // queued, and nothing here frees them.
        object->MarkDestroyed();
        return;
    }
    pendingDestroy.emplace_back(object);
}

// Lists the tree parents first. Children are pushed last to first so that the first is popped
// first: a root with children A and B, where A has A1, gives root, A, A1, B.
void World::RunDestroyHooks(GameObject* go) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        Transform* t = o->transform();
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i)->gameObject());
    }
    // A separate pass, so every live component in the tree has had OnDisable before the first
    // OnDestroy runs.
    for (GameObject* o : tree) {
        for (Component* c : o->components_) Deactivate(c);
    }
    for (GameObject* o : tree) {
        for (Component* c : o->components_) {
            // A component that never had Awake gets no OnDestroy either.
            if (c->awoken_ && !IsPlainTransform(c)) Call(c, &Component::OnDestroy, "OnDestroy");
        }
    }
}

// Frees children before their parent and components in reverse list order. The children are copied
// first, so the walk doesn't depend on a list that may change as they are deleted.
void World::FreeTree(GameObject* go) {
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) FreeTree(child->gameObject_);
    for (auto it = go->components_.rbegin(); it != go->components_.rend(); ++it) {
        UnregisterDispatch(*it);
        delete *it;
    }
    go->components_.clear();
    if (go->worldIndex_ >= 0) objects[static_cast<std::size_t>(go->worldIndex_)] = nullptr;
    needsCompaction = true;
    delete go;
}

void World::FreeGameObject(GameObject* go) {
    // Only the top transform is unlinked; those below it are freed along with it.
    go->transform_->Unlink();
    FreeTree(go);
}

void World::FreeComponent(Component* c) {
    std::erase(c->gameObject_->components_, c);
    UnregisterDispatch(c);
    delete c;
}

void World::DestroyNow(Object* object) {
    MarkDestroyed(object);
    // Still unmarked means MarkDestroyed refused it, as it does for a transform.
    if (!object->destroyed_) return;
    // Drops the entry just queued and any from an earlier destroy, so ProcessDestroys doesn't
    // handle the object again.
    std::erase_if(pendingDestroy, [object](const Ref<Object>& r) { return r.get() == object; });
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        RunDestroyHooks(go);
        FreeGameObject(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        Deactivate(c);
        if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
        FreeComponent(c);
    }
    // Within a frame the null slots stay, since lists may be in the middle of a walk;
    // ProcessDestroys compacts them later.
    if (!Runtime::InFrame()) Compact();
}

void World::ProcessDestroys() {
    if (!delayedDestroys.empty()) {
        std::vector<DelayedDestroy> delayed = std::move(delayedDestroys);
        delayedDestroys.clear();
        const double now = Time::timeAsDouble();
        for (DelayedDestroy& d : delayed) {
            if (!d.object) continue;
            // The small margin absorbs rounding in summed times: with due at 2.0, a clock at
            // 1.9999999999 already counts. Entries not yet due go back on the list.
            if (now + 1e-9 >= d.due) {
                MarkDestroyed(d.object.get());
            } else {
                delayedDestroys.push_back(std::move(d));
            }
        }
    }
    // Hooks may destroy more objects. Those land in the emptied queue and form the next batch, so
    // the loop ends only when a batch causes no more.
    while (!pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (Ref<Object>& r : batch) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                RunDestroyHooks(go);
                // The hooks may have freed the object already through DestroyNow, so the ref is
                // tested again before freeing.
                if (r) FreeGameObject(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                Deactivate(c);
                if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
                if (r) FreeComponent(c);
            }
        }
    }
    // Unloaded scenes are dropped only now, after the objects queued by UnloadNow are gone.
    unloadedScenes.clear();
    Compact();
}

void World::RunInvocations() {
    if (invocations.empty()) return;
    std::vector<Invocation> batch = std::move(invocations);
    invocations.clear();
    // While the entries are out of `invocations`, this pointer is how code run by a call can reach
    // them, for instance to set `cancelled`, which the loop tests before each call.
    runningInvocations = &batch;
    const double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Component* target = batch[i].target.get();
        if (batch[i].cancelled || !target || target->destroyed_) continue;
        if (now + 1e-9 < batch[i].due) continue;
        const ComponentType::Method* call = batch[i].call;
        if (batch[i].repeatRate < 0.0f) {
            batch[i].cancelled = true;
        } else {
            // Counts from the due time, not from now, so lateness doesn't add up: due 1.0 at rate
            // 0.5, run at 1.03, is next due at 1.5. Each entry runs at most once per pass; after a
            // long frame it catches up one call per pass. A rate of 0 runs on every pass.
            batch[i].due += batch[i].repeatRate;
        }
        Guarded(target, batch[i].method, [&] { (*call)(*target, {}); });
    }
    runningInvocations = nullptr;
    std::erase_if(batch, [](const Invocation& inv) { return inv.cancelled || !inv.target; });
    // Calls scheduled during the pass are added behind the survivors and first considered in the
    // next pass.
    batch.insert(batch.end(), std::make_move_iterator(invocations.begin()), std::make_move_iterator(invocations.end()));
    invocations = std::move(batch);
}

// Targets are collected as refs before any hook runs, because a hook may change the object list or
// free a later target. Disabled components are included if they are awoken and their object is
// active.
void World::NotifyQuit() {
    std::vector<Ref<Component>> targets;
    for (GameObject* go : objects) {
        if (!go || go->destroyed_ || !go->activeInHierarchy_) continue;
        for (Component* c : go->components_) {
            if (c->awoken_ && !c->destroyed_ && !IsPlainTransform(c)) targets.emplace_back(c);
        }
    }
    for (Ref<Component>& r : targets) {
        if (Component* c = r.get()) Call(c, &Component::OnApplicationQuit, "OnApplicationQuit");
    }
}

// Keeps the order and renumbers: in [A, null, B], B moves from index 2 to 1. Every stored index
// must be rewritten here, or the next removal would null the wrong slot.
void World::Compact() {
    if (!needsCompaction) return;
    needsCompaction = false;
    std::erase(objects, nullptr);
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->worldIndex_ = static_cast<int>(i);
    for (int h = 0; h < HookCount; ++h) {
        std::erase(dispatch[h], nullptr);
        for (std::size_t i = 0; i < dispatch[h].size(); ++i) dispatch[h][i]->dispatchIndex_[h] = static_cast<int>(i);
    }
}

void World::Clear() {
    // Components go before any transform, so each leaves a whole hierarchy behind it (physics components
    // stop watching their transform and its parents as they go).
    for (GameObject* go : objects) {
        if (!go) continue;
        std::vector<Component*> components = std::move(go->components_);
        // While the others are deleted the list holds just the transform, so code reading it meets
        // no freed component.
        go->components_ = {go->transform_};
        for (Component* c : components) {
            if (c != go->transform_) delete c;
        }
    }
    for (GameObject* go : objects) {
        if (!go) continue;
        delete go->transform_;
        go->components_.clear();
        delete go;
    }
    // The loader and the handle and listener counters are left alone, so numbers given out before
    // a reset aren't used again.
    objects.clear();
    for (auto& list : dispatch) list.clear();
    startQueue.clear();
    pendingDestroy.clear();
    delayedDestroys.clear();
    assetRoots.clear();
    scenes.clear();
    persistentScene.reset();
    unloadedScenes.clear();
    activeScene = nullptr;
    pendingLoad.reset();
    sceneLoaded.clear();
    invocations.clear();
    needsCompaction = false;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& s : scenes) {
        if (s->loaded_) loaded.push_back(s.get());
    }
    // The persistent scene comes last and is listed without a test of loaded_.
    if (persistentScene) loaded.push_back(persistentScene.get());
    return loaded;
}

Scene* World::EnsureActiveScene() {
    if (!activeScene) {
        scenes.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle++));
        activeScene = scenes.back().get();
    }
    return activeScene;
}

void World::UnloadNow(Scene* scene) {
    scene->loaded_ = false;
    // Works on a copy of the roots, so changes to the scene's own list can't disturb the loop.
    for (Transform* root : std::vector<Transform*>(scene->roots_)) MarkDestroyed(root->gameObject());
    auto it = std::find_if(scenes.begin(), scenes.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it != scenes.end()) {
        // The scene is kept alive here because its objects exist until ProcessDestroys runs.
        unloadedScenes.push_back(std::move(*it));
        scenes.erase(it);
    }
    // Done after the erase, so the first remaining scene can't be the one being unloaded. With
    // none left, EnsureActiveScene makes a new one on demand.
    if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
}

void World::DoLoadScene(const std::string& name) {
    for (Scene* s : LoadedScenes()) {
        if (s != persistentScene.get()) UnloadNow(s);
    }
    // Runs the old scenes' destroy hooks and frees their objects before the new scene exists.
    ProcessDestroys();
    scenes.push_back(std::make_unique<Scene>(name, nextSceneHandle++));
    Scene* scene = scenes.back().get();
    // Made active before loading, so EnsureActiveScene returns this scene while the loader runs.
    // If loading fails it stays active with whatever was loaded, and the listeners aren't called.
    activeScene = scene;
    if (loader) {
        bool found = false;
        try {
            found = loader(name, *scene);
        } catch (const std::exception& e) {
            Log::ErrorF("Scene '{0}' failed to load: {1}", name, e.what());
            return;
        }
        if (!found) {
            Log::ErrorF("Scene '{0}' couldn't be loaded: no such scene", name);
            return;
        }
    }
    // A copy, so a listener may add or remove listeners while being called. With no loader set,
    // the empty scene is still announced.
    auto listeners = sceneLoaded;
    for (auto& [id, listener] : listeners) listener(*scene);
}

}  // namespace engine
