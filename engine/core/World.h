#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;

// The runtime's object store and lifecycle machinery, shared by the core's own files. Not for other modules.
class World {
public:
    enum Hook { UpdateHook, FixedUpdateHook, LateUpdateHook, GuiHook, HookCount };

    static World& Get();

    // Objects in creation order (null after being freed, until the next compaction).
    std::vector<GameObject*> objects;
    // Components overriding each frame hook, in creation order (null after being freed).
    std::vector<Component*> dispatch[HookCount];
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> pendingDestroy;
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Transform*> assetRoots;

    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistentScene;
    std::vector<std::unique_ptr<Scene>> unloadedScenes;
    Scene* activeScene = nullptr;
    int nextSceneHandle = 1;
    std::optional<std::string> pendingLoad;
    SceneManager::Loader loader;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoaded;
    int nextListenerId = 1;

    struct Invocation {
        Ref<Component> target;
        std::string method;
        const ComponentType::Method* call;
        double due;
        float repeatRate;  // < 0: once
        bool cancelled = false;
    };
    std::vector<Invocation> invocations;
    std::vector<Invocation>* runningInvocations = nullptr;

    bool needsCompaction = false;

    void Register(GameObject* object);
    void RegisterDispatch(Component* component);
    void UnregisterDispatch(Component* component);

    // Lifecycle: Awake (once) and OnEnable when the component can run; OnDisable when it stops.
    static void Activate(Component* component);
    static void Deactivate(Component* component);
    // Receives frame hooks: enabled, active, started and not destroyed.
    static bool Runs(const Component* c) { return c->live_ && c->started_ && !c->destroyed_; }
    // The plain Transform has no hooks to call.
    static bool IsPlainTransform(const Component* c);
    // Runs a hook, logging an exception instead of letting it end the frame.
    static void Call(Component* component, void (Component::*hook)(), const char* hookName);

    // Hooks stop at once; OnDisable/OnDestroy and the freeing come in ProcessDestroys.
    void MarkDestroyed(Object* object);
    // End of frame: delayed destructions whose time came, then every pending one (and any they cause).
    void ProcessDestroys();
    void DestroyNow(Object* object);
    void FreeGameObject(GameObject* object);
    void RunInvocations();
    // Quit hooks for every awoken component of the loaded scenes.
    void NotifyQuit();
    void Compact();
    // Frees everything without hooks (Runtime::Reset).
    void Clear();

    std::vector<Scene*> LoadedScenes() const;
    Scene* EnsureActiveScene();
    void DoLoadScene(const std::string& name);
    // Marks the scene unloaded and destroys its objects; freed with them.
    void UnloadNow(Scene* scene);

private:
    void MarkTree(GameObject* object);
    void RunDestroyHooks(GameObject* object);
    void FreeTree(GameObject* object);
    void FreeComponent(Component* component);
};

}  // namespace engine
