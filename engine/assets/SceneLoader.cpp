#include "engine/assets/SceneLoader.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/SceneManager.h"

namespace engine {

void SceneLoader::Install() { SceneManager::SetLoader(&SceneLoader::Load); }

std::filesystem::path SceneLoader::FileOf(const std::string& name) {
    return Resources::ContentFile(std::filesystem::path("Scenes") / (name + ".json"));
}

bool SceneLoader::Load(const std::string& name, Scene&) {
    const std::filesystem::path file = FileOf(name);
    if (!std::filesystem::exists(file)) return false;
    // A ContentError reaches the scene manager, which logs it with the scene's name.
    TemplateReader::ReadScene(file);
    return true;
}

}  // namespace engine
