// Writes the race vehicles' models as glTF files: vehicle_model_generator <Resources folder>.
// Models/Vehicles/car_{id}.gltf and car_{id}_high.gltf for the six vehicles, rider.gltf and rider_high.gltf.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Vehicles.h"
#include "gltf/GltfWriter.h"

namespace {

bool Write(const std::filesystem::path& file, const vehiclegen::Model& model) {
    gltf::Writer gltf("vehicle_model_generator");
    for (const auto& m : model.materials) {
        gltf::Material material;
        material.name = m.name;
        material.color = m.color;
        material.emission = m.emission;
        material.metallic = m.metallic;
        material.roughness = m.roughness;
        gltf.AddMaterial(material);
    }
    for (const auto& node : model.nodes) {
        std::vector<gltf::Primitive> primitives;
        for (const auto& part : node.parts) {
            gltf::Primitive& p = primitives.emplace_back();
            p.material = part.material;
            p.positions = part.positions;
            p.normals = part.normals;
        }
        gltf.AddNode(node.name, gltf.AddMesh(node.name, primitives), node.position);
    }
    return gltf.Write(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Resources folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Models/Vehicles";
    bool ok = true;
    for (bool high : {false, true}) {
        const std::string suffix = high ? "_high" : "";
        for (int id = 2000001; id <= 2000006; ++id) {
            ok = Write(folder / ("car_" + std::to_string(id) + suffix + ".gltf"), vehiclegen::Vehicle(id, high)) && ok;
        }
        ok = Write(folder / ("rider" + suffix + ".gltf"), vehiclegen::Rider(high)) && ok;
    }
    if (!ok) std::fprintf(stderr, "%s: could not write the models\n", argv[0]);
    return ok ? 0 : 1;
}
