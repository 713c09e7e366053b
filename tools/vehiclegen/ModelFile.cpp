/*
 * Turns a Model into a glTF file: materials go in first, in the model's order, because parts name
 * them by index; nodes follow, each with its mesh, and the file is written last.
 */
#include "ModelFile.h"

#include <vector>

#include "gltf/GltfWriter.h"

namespace vehiclegen {

bool Write(const std::filesystem::path& file, const Model& model, const std::string& generator) {
    gltf::Writer gltf(generator);
    for (const auto& m : model.materials) {
        gltf::Material material;
        material.name = m.name;
        material.color = m.color;
        material.emission = m.emission;
        material.metallic = m.metallic;
        material.roughness = m.roughness;
        gltf.AddMaterial(material);
    }
    std::vector<int> written;  // the glTF index of each node
    for (const auto& node : model.nodes) {
        // A parent must already be in written, so node 2 may name 0 or 1 but not itself; the
        // signed cast lets -1 through for a root.
        if (node.parent >= static_cast<int>(written.size())) return false;
        std::vector<gltf::Primitive> primitives;
        for (const auto& part : node.parts) {
            gltf::Primitive& p = primitives.emplace_back();
            p.material = part.material;
            p.positions = part.positions;
            p.normals = part.normals;
        }
        written.push_back(gltf.AddNode(node.name, gltf.AddMesh(node.name, primitives), node.position, {1, 1, 1},
                                       node.parent < 0 ? -1 : written[static_cast<std::size_t>(node.parent)]));
    }
    return gltf.Write(file);
}

}  // namespace vehiclegen
