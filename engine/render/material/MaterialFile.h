#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/render/Material.h"

namespace engine {

// Materials authored as content: <content root>/Resources/<key>.mat, a JSON object
//   { "shader": "Lit" or a shader file's key,
//     "renderQueue": 2450,
//     "colors": { "_Color": [1, 0.5, 0, 1] }, "floats": { "_Cutoff": 0.5 }, "vectors": { "_DecalTileOffset": [4, 4, -1, -1] },
//     "textures": { "_BaseMap": "Textures/Road" },       resource paths of PNG textures
//     "tiling": { "_BaseMap": [scale x, scale y, offset x, offset y] },
//     "keywords": ["_DECAL"] }
// Loaded by key through Resources (Resources::LoadShared<Material>("Materials/Road")); a renderer's material
// field takes the key as a string or {"asset": key}.
class MaterialFile {
public:
    // Throws ContentError naming the file and the member at fault.
    static std::shared_ptr<Material> Read(const std::filesystem::path& file);
    // The material of the key; a key that leads to no material fails the read in `context`.
    static std::shared_ptr<Material> Load(const std::string& key, ReadContext& context);
};

}  // namespace engine

// Material fields of components: "Materials/Road", {"asset": "Materials/Road"}, or null for none.
template <>
struct engine::FieldReader<std::shared_ptr<engine::Material>> {
    static void Read(std::shared_ptr<Material>& out, const nlohmann::json& value, ReadContext& context);
};
