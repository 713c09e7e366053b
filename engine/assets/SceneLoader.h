#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Scene;

// Scenes from content: SceneManager::LoadScene("Main") builds <content root>/Scenes/Main.json (see
// TemplateReader for the format). Installed with the assets module; Install() makes sure of it.
class SceneLoader {
public:
    static void Install();
    static std::filesystem::path FileOf(const std::string& name);
    // False when the scene has no file; bad content throws ContentError.
    static bool Load(const std::string& name, Scene& scene);
};

}  // namespace engine
