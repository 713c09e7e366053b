#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::SetLoader(Loader loader) { World::Get().loader = std::move(loader); }

void SceneManager::LoadScene(std::string_view name) {
    World& world = World::Get();
    if (Runtime::InFrame()) {
        world.pendingLoad = std::string(name);
    } else {
        world.DoLoadScene(std::string(name));
    }
}

Scene* SceneManager::CreateScene(std::string_view name) {
    World& world = World::Get();
    world.EnsureActiveScene();
    world.scenes.push_back(std::make_unique<Scene>(std::string(name), world.nextSceneHandle++));
    return world.scenes.back().get();
}

bool SceneManager::UnloadScene(Scene* scene) {
    World& world = World::Get();
    if (!scene || !scene->isLoaded() || scene == world.persistentScene.get()) return false;
    if (scene == world.activeScene && world.scenes.size() == 1) return false;
    world.UnloadNow(scene);
    if (!Runtime::InFrame()) world.ProcessDestroys();
    return true;
}

Scene* SceneManager::GetActiveScene() { return World::Get().EnsureActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    World& world = World::Get();
    if (!scene || !scene->isLoaded() || scene == world.persistentScene.get()) return false;
    world.activeScene = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* s : World::Get().LoadedScenes()) {
        if (s->name() == name) return s;
    }
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(World::Get().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = World::Get().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::PersistentScene() {
    World& world = World::Get();
    if (!world.persistentScene) world.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", world.nextSceneHandle++);
    return world.persistentScene.get();
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&)> listener) {
    World& world = World::Get();
    world.sceneLoaded.emplace_back(world.nextListenerId, std::move(listener));
    return world.nextListenerId++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(World::Get().sceneLoaded, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
