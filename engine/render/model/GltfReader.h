#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/model/Model.h"

namespace engine {

// glTF 2.0 files (.gltf with embedded or side-by-side buffers and images, or .glb) as models. glTF's
// right-handed axes become ours by mirroring z; texture rows and v run the other way. A material whose
// "extras" name a material key ({"material": "Materials/CarPaint"}) uses that material; others become "Lit"
// from their base colour, base colour texture, emission and alpha mode.
class GltfReader {
public:
    // Throws ContentError naming the file and the place in it (such as "meshes[0].primitives[1].attributes.NORMAL").
    static std::unique_ptr<Model> Read(const std::filesystem::path& file);
};

}  // namespace engine
