#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::testing {

// Writes small glTF files for tests: accessors over one base64-embedded buffer, and whatever else the test
// puts into `doc` (nodes, meshes, materials, skins, scenes).
class GltfBuilder {
public:
    GltfBuilder() { doc = {{"asset", {{"version", "2.0"}}}}; }

    // An accessor of float elements ("SCALAR", "VEC2", "VEC3", "VEC4", "MAT4"); returns its index.
    int Floats(const std::vector<float>& values, const char* type) {
        return Add(values.data(), values.size() * sizeof(float), values.size() / Components(type), 5126, type);
    }
    // Unsigned 16-bit elements (indices, or joints as "VEC4").
    int Shorts(const std::vector<std::uint16_t>& values, const char* type = "SCALAR") {
        return Add(values.data(), values.size() * sizeof(std::uint16_t), values.size() / Components(type), 5123, type);
    }

    // An image from the bytes of a PNG file, kept in the buffer; returns its index.
    int Png(const std::vector<std::uint8_t>& png) {
        doc["images"].push_back({{"bufferView", View(png.data(), png.size())}, {"mimeType", "image/png"}});
        return static_cast<int>(doc["images"].size()) - 1;
    }

    nlohmann::json doc;

    void Write(const std::filesystem::path& file) {
        nlohmann::json out = doc;
        out["buffers"] = {{{"byteLength", bytes_.size()},
                           {"uri", "data:application/octet-stream;base64," + Base64(bytes_)}}};
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << out.dump(1);
    }

private:
    static std::size_t Components(const std::string& type) {
        if (type == "SCALAR") return 1;
        if (type == "VEC2") return 2;
        if (type == "VEC3") return 3;
        if (type == "VEC4") return 4;
        return 16;
    }

    int View(const void* data, std::size_t size) {
        while (bytes_.size() % 4 != 0) bytes_.push_back(0);
        const std::size_t offset = bytes_.size();
        bytes_.resize(offset + size);
        std::memcpy(bytes_.data() + offset, data, size);
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
        return static_cast<int>(doc["bufferViews"].size()) - 1;
    }

    int Add(const void* data, std::size_t size, std::size_t count, int componentType, const char* type) {
        doc["accessors"].push_back({{"bufferView", View(data, size)},
                                    {"componentType", componentType},
                                    {"count", count},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }

    static std::string Base64(const std::vector<std::uint8_t>& in) {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < in.size(); i += 3) {
            const std::uint32_t n = (in[i] << 16) | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                                    (i + 2 < in.size() ? in[i + 2] : 0);
            out += digits[(n >> 18) & 63];
            out += digits[(n >> 12) & 63];
            out += i + 1 < in.size() ? digits[(n >> 6) & 63] : '=';
            out += i + 2 < in.size() ? digits[n & 63] : '=';
        }
        return out;
    }

    std::vector<std::uint8_t> bytes_;
};

// Two quads side by side, five metres ahead of a camera at the origin that looks along our +z (glTF's -z):
// a red one on the left and a blue one on the right, two parts of one mesh, both bent by the one bone of
// the skin, the "Bone" node under "Root".
inline GltfBuilder Rider() {
    GltfBuilder g;
    std::vector<float> positions, normals, uv2;
    std::vector<std::uint16_t> joints;
    std::vector<float> weights;
    for (float x0 : {-1.5f, 0.5f}) {
        for (auto [x, y] : {std::pair{x0, -0.5f}, {x0 + 1, -0.5f}, {x0 + 1, 0.5f}, {x0, 0.5f}}) {
            positions.insert(positions.end(), {x, y, -5.0f});
            normals.insert(normals.end(), {0, 0, 1});
            uv2.insert(uv2.end(), {0.25f, 0.0f});
            joints.insert(joints.end(), {0, 0, 0, 0});
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
    }
    const int position = g.Floats(positions, "VEC3");
    const int normal = g.Floats(normals, "VEC3");
    const int lightmapUv = g.Floats(uv2, "VEC2");
    const int joint = g.Shorts(joints, "VEC4");
    const int weight = g.Floats(weights, "VEC4");
    const int left = g.Shorts({0, 1, 2, 0, 2, 3});
    const int right = g.Shorts({4, 5, 6, 4, 6, 7});
    const nlohmann::json attributes = {{"POSITION", position}, {"NORMAL", normal}, {"TEXCOORD_1", lightmapUv},
                                       {"JOINTS_0", joint}, {"WEIGHTS_0", weight}};
    g.doc["meshes"] = {{{"name", "Body"},
                        {"primitives", {{{"attributes", attributes}, {"indices", left}, {"material", 0}},
                                        {{"attributes", attributes}, {"indices", right}, {"material", 1}}}}}};
    g.doc["materials"] = {{{"name", "Red"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}},
                          {{"name", "Blue"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0, 0, 1, 1}}}}}};
    const int inverseBind = g.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}, "MAT4");
    g.doc["skins"] = {{{"joints", {1}}, {"inverseBindMatrices", inverseBind}}};
    g.doc["nodes"] = {{{"name", "Root"}, {"mesh", 0}, {"skin", 0}, {"children", {1}}},
                      {{"name", "Bone"}, {"translation", {0, 0, -5}}}};
    g.doc["scenes"] = {{{"nodes", {0}}}};
    g.doc["scene"] = 0;
    return g;
}

}  // namespace engine::testing
