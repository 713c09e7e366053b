/*
 * Builds a glTF 2.0 scene in memory, as a JSON document and one byte buffer, and saves both as a
 * single file with the bytes embedded as base64. Geometry is converted on the way in: z is
 * negated, the winding is swapped to match and v is flipped, so callers pass engine coordinates as
 * they are. The adding methods return indexes that later calls take, so a material comes before
 * its mesh, a mesh before its node and a parent before its children. Writing changes nothing in
 * the writer.
 */
#include "GltfWriter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace gltf {
namespace {

// The numbers glTF takes over from OpenGL for component types and buffer targets.
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Three bytes become four digits of 6 bits. At the end, missing bytes count as zero and their
// digits become '=': the single byte 77 gives digits 19 and 16, so "TQ==".
std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Used for positions, normals and node translations alike; leaving one of them out would put parts
// or their shading on the wrong side.
Vec3 Mirror(Vec3 v) { return {v[0], v[1], -v[2]}; }

}  // namespace

Writer::Writer(std::string generator)
    : gltf_({{"asset", {{"version", "2.0"}, {"generator", std::move(generator)}}}}) {}

int Writer::AddMaterial(const Material& m) {
    nlohmann::json material = {{"name", m.name},
                               {"pbrMetallicRoughness",
                                {{"baseColorFactor", m.color}, {"metallicFactor", m.metallic},
                                 {"roughnessFactor", m.roughness}}}};
    // No emission is glTF's default, so black is left out.
    if (m.emission[0] + m.emission[1] + m.emission[2] > 0) material["emissiveFactor"] = m.emission;
    // A see-through colour (glass, water) blends over what is behind it.
    if (m.color[3] < 1.0f) material["alphaMode"] = "BLEND";
    if (!m.texture.empty()) {
        // All textures share sampler 0, which is created with the first textured material.
        if (!gltf_.contains("samplers")) {
            // Linear, mipmapped, repeated.
            gltf_["samplers"].push_back({{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}});
        }
        gltf_["images"].push_back({{"uri", m.texture}});
        // The image must be pushed first, since its index is taken from the new size. Two
        // materials with the same picture get an entry each.
        gltf_["textures"].push_back({{"source", gltf_["images"].size() - 1}, {"sampler", 0}});
        material["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", gltf_["textures"].size() - 1}};
    }
    gltf_["materials"].push_back(material);
    return static_cast<int>(gltf_["materials"].size()) - 1;
}

// Copies the bytes to the end of the shared buffer, so the caller's data may go afterwards. The
// start is padded to a multiple of 4, because glTF wants accessors aligned to their component
// size, which is 4 bytes for floats and 32-bit indices.
int Writer::AddView(const void* data, std::size_t bytes, int target) {
    while (buffer_.size() % 4 != 0) buffer_.push_back(0);
    const std::size_t offset = buffer_.size();
    buffer_.resize(offset + bytes);
    std::memcpy(buffer_.data() + offset, data, bytes);
    gltf_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
    return static_cast<int>(gltf_["bufferViews"].size()) - 1;
}

// Primitives without positions are skipped; if none is left, the result is -1, which AddNode takes
// as no mesh. Normals and uv, when given, must be as many as the positions, because their
// accessors use the same count.
int Writer::AddMesh(const std::string& name, const std::vector<Primitive>& primitives) {
    nlohmann::json written = nlohmann::json::array();
    for (const Primitive& p : primitives) {
        if (p.positions.empty()) continue;
        const int count = static_cast<int>(p.positions.size());
        auto accessor = [&](const void* data, std::size_t bytes, int elements, const char* type, int component,
                            int target) {
            gltf_["accessors"].push_back({{"bufferView", AddView(data, bytes, target)},
                                          {"componentType", component},
                                          {"count", elements},
                                          {"type", type}});
            return static_cast<int>(gltf_["accessors"].size()) - 1;
        };
        std::vector<Vec3> positions, normals;
        // glTF requires bounds for positions, and they must be those of the mirrored values: z of
        // 2 and 5 gives low -5 and high -2.
        Vec3 low = Mirror(p.positions[0]), high = low;
        for (const Vec3& v : p.positions) {
            positions.push_back(Mirror(v));
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], positions.back()[k]);
                high[k] = std::max(high[k], positions.back()[k]);
            }
        }
        for (const Vec3& n : p.normals) normals.push_back(Mirror(n));
        nlohmann::json attributes;
        attributes["POSITION"] = accessor(positions.data(), positions.size() * sizeof(Vec3), count, "VEC3", kFloat,
                                          kArrayBuffer);
        // Relies on the position accessor being the last one added, so the bounds are set before
        // the normals get theirs.
        gltf_["accessors"].back()["min"] = low;
        gltf_["accessors"].back()["max"] = high;
        if (!normals.empty()) {
            attributes["NORMAL"] =
                accessor(normals.data(), normals.size() * sizeof(Vec3), count, "VEC3", kFloat, kArrayBuffer);
        }
        if (!p.uv.empty()) {
            std::vector<Vec2> uv;
            // glTF counts v from the top of the picture, so 0.25 becomes 0.75.
            for (const Vec2& t : p.uv) uv.push_back({t[0], 1.0f - t[1]});
            attributes["TEXCOORD_0"] = accessor(uv.data(), uv.size() * sizeof(Vec2), count, "VEC2", kFloat, kArrayBuffer);
        }
        // Mirrored, a triangle faces the same way only with two corners swapped.
        std::vector<std::uint32_t> indices;
        // Without a triangle list, the vertices are taken three by three in their order.
        const std::size_t corners = p.triangles.empty() ? p.positions.size() : p.triangles.size();
        auto corner = [&](std::size_t i) {
            return static_cast<std::uint32_t>(p.triangles.empty() ? static_cast<int>(i) : p.triangles[i]);
        };
        // Corners 0, 1, 2 are written as 0, 2, 1. An incomplete last triangle is dropped: 7
        // corners give two triangles. Adding 2 to t, rather than subtracting it from the unsigned
        // count, avoids a wrap when there are fewer than two.
        for (std::size_t t = 0; t + 2 < corners; t += 3) indices.insert(indices.end(), {corner(t), corner(t + 2), corner(t + 1)});
        const int index = accessor(indices.data(), indices.size() * sizeof(std::uint32_t),
                                   static_cast<int>(indices.size()), "SCALAR", kUnsignedInt, kElementArrayBuffer);
        written.push_back({{"attributes", attributes}, {"indices", index}, {"material", p.material}});
    }
    if (written.empty()) return -1;
    gltf_["meshes"].push_back({{"name", name}, {"primitives", written}});
    return static_cast<int>(gltf_["meshes"].size()) - 1;
}

// The position is mirrored like the vertices, while the scale is a size along each axis and keeps
// its sign. A position under a parent is relative to that parent.
int Writer::AddNode(const std::string& name, int mesh, Vec3 position, Vec3 scale, int parent) {
    nlohmann::json node = {{"name", name}, {"translation", Mirror(position)}};
    if (mesh >= 0) node["mesh"] = mesh;
    if (scale != Vec3{1, 1, 1}) node["scale"] = scale;
    gltf_["nodes"].push_back(node);
    const int index = static_cast<int>(gltf_["nodes"].size()) - 1;
    // Only nodes without a parent are listed in the scene; the others are reached through their
    // parent, and glTF allows a node just one place in the tree.
    if (parent >= 0) {
        gltf_["nodes"][static_cast<std::size_t>(parent)]["children"].push_back(index);
    } else {
        roots_.push_back(index);
    }
    return index;
}

// Works on a copy of the document, so more can be added and written again later.
bool Writer::Write(const std::filesystem::path& file) const {
    nlohmann::json gltf = gltf_;
    // The outer braces make an array holding one object, the form glTF expects here and for the
    // scenes.
    gltf["buffers"] = {{{"byteLength", buffer_.size()},
                        {"uri", "data:application/octet-stream;base64," + Base64(buffer_)}}};
    gltf["scenes"] = {{{"nodes", roots_}}};
    gltf["scene"] = 0;
    std::filesystem::create_directories(file.parent_path());
    // Written beside the target under a name with the process number, then renamed over it, so a
    // reader finds the old file or the new one but no half-written model. The inner block closes
    // the stream before the rename.
    const std::filesystem::path temporary = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary);
        out << gltf.dump();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, file);
    return true;
}

}  // namespace gltf
