#pragma once

#include <filesystem>

namespace engine {

// The project's layer names, tags, canvas sorting layers and layer collision matrix, from one content file
// ("ProjectSettings.json" in the content root):
//   { "layers": { "8": "road", ... }, "tags": ["pipe", ...], "sortingLayers": ["OverUI", ...],
//     "ignoredCollisions": [["CarBlinking", "Trap"], ...] }
// Read at start-up, before any template names a layer or a tag.
class ProjectSettings {
public:
    static constexpr const char* FileName = "ProjectSettings.json";
    // Throws ContentError naming the file and the field.
    static void Load();
    static void Load(const std::filesystem::path& file);
};

}  // namespace engine
