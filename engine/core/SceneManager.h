#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

// The loaded scenes: one active scene that new objects go into, the scene that keeps DontDestroyOnLoad
// objects, and any created additively.
class SceneManager {
public:
    // Builds the named scene's content into `scene` (the active scene while it runs); false when the name is
    // unknown. Without a loader every scene starts empty.
    using Loader = std::function<bool(const std::string& name, Scene& scene)>;
    static void SetLoader(Loader loader);

    // Replaces every scene but the persistent one by the named scene: at once outside the frame loop, at the
    // end of the frame inside it (so running code keeps its objects until then). The old scenes' objects are
    // destroyed, the new scene becomes active and the scene-loaded listeners hear of it.
    static void LoadScene(std::string_view name);
    // An empty loaded scene next to the others.
    static Scene* CreateScene(std::string_view name);
    // Destroys the scene's objects; the active scene cannot be unloaded while it is the only one.
    static bool UnloadScene(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // The scene holding DontDestroyOnLoad objects, made on first use.
    static Scene* PersistentScene();

    static int AddSceneLoaded(std::function<void(Scene&)> listener);
    static void RemoveSceneLoaded(int id);
};

}  // namespace engine
