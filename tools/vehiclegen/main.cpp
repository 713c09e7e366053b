// Writes the race vehicles' models as glTF files: vehicle_model_generator <Resources folder>.
// Models/Vehicles/car_{id}.gltf and car_{id}_high.gltf for the six vehicles, rider.gltf and rider_high.gltf.
// Each file is written beside its place and renamed into it, so a reader never sees half a file.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Vehicles.h"

namespace {

using vehiclegen::Vec3;

std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

// glTF is right-handed: our z (forward) is its -z.
Vec3 Mirror(Vec3 v) { return {v[0], v[1], -v[2]}; }

nlohmann::json Gltf(const vehiclegen::Model& model) {
    nlohmann::json gltf = {{"asset", {{"version", "2.0"}, {"generator", "vehicle_model_generator"}}}};
    std::vector<unsigned char> buffer;
    // Mirrored, a triangle keeps its outward normal only with two corners swapped.
    auto append = [&](const std::vector<Vec3>& values) {
        const std::size_t offset = buffer.size();
        for (std::size_t i = 0; i < values.size(); ++i) {
            Vec3 v = Mirror(values[i - i % 3 + (i % 3 == 0 ? 0 : 3 - i % 3)]);
            const auto* bytes = reinterpret_cast<const unsigned char*>(v.data());
            buffer.insert(buffer.end(), bytes, bytes + sizeof(float) * 3);
        }
        return offset;
    };
    for (const auto& m : model.materials) {
        nlohmann::json material = {
            {"name", m.name},
            {"pbrMetallicRoughness",
             {{"baseColorFactor", m.color}, {"metallicFactor", m.metallic}, {"roughnessFactor", m.roughness}}}};
        if (m.emission[0] + m.emission[1] + m.emission[2] > 0) material["emissiveFactor"] = m.emission;
        gltf["materials"].push_back(material);
    }
    nlohmann::json scene = {{"nodes", nlohmann::json::array()}};
    for (const auto& node : model.nodes) {
        nlohmann::json n = {{"name", node.name}, {"translation", Mirror(node.position)}};
        nlohmann::json primitives = nlohmann::json::array();
        for (const auto& part : node.parts) {
            if (part.positions.empty()) continue;
            Vec3 lo = part.positions[0], hi = part.positions[0];
            for (Vec3 p : part.positions) {
                p = Mirror(p);
                for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
            }
            const int count = static_cast<int>(part.positions.size());
            const int view = static_cast<int>(gltf["bufferViews"].size());
            const std::size_t positions = append(part.positions);
            const std::size_t normals = append(part.normals);
            const int bytes = count * 12;
            gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", positions}, {"byteLength", bytes}});
            gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", normals}, {"byteLength", bytes}});
            const int accessor = static_cast<int>(gltf["accessors"].size());
            gltf["accessors"].push_back({{"bufferView", view}, {"componentType", 5126}, {"count", count},
                                         {"type", "VEC3"}, {"min", lo}, {"max", hi}});
            gltf["accessors"].push_back({{"bufferView", view + 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}});
            primitives.push_back({{"attributes", {{"POSITION", accessor}, {"NORMAL", accessor + 1}}},
                                  {"material", part.material}});
        }
        if (!primitives.empty()) {
            n["mesh"] = gltf["meshes"].size();
            gltf["meshes"].push_back({{"name", node.name}, {"primitives", primitives}});
        }
        scene["nodes"].push_back(gltf["nodes"].size());
        gltf["nodes"].push_back(n);
    }
    gltf["buffers"].push_back({{"byteLength", buffer.size()},
                               {"uri", "data:application/octet-stream;base64," + Base64(buffer)}});
    gltf["scenes"].push_back(scene);
    gltf["scene"] = 0;
    return gltf;
}

bool Write(const std::filesystem::path& file, const vehiclegen::Model& model) {
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary);
        out << Gltf(model).dump();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file);
    return true;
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
