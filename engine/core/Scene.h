#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A loaded set of root objects. Owned by the SceneManager.
class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;
    friend class World;

    std::string name_;
    int handle_;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

}  // namespace engine
