#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gltf {

using Vec2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;

struct Material {
    std::string name;
    std::array<float, 4> color{1, 1, 1, 1};  // alpha below 1: drawn blended
    Vec3 emission{0, 0, 0};  // may go above 1: the bloom's glow
    float metallic = 0;
    float roughness = 1;
    std::string texture;  // an image file beside the glTF file, or empty
};

// Triangles of one material in the engine's space: x right, y up, z forward, v up, faces wound clockwise
// seen from the front. `triangles` index the vertices; empty takes every three vertices as one triangle.
struct Primitive {
    int material = 0;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;  // empty: none
    std::vector<int> triangles;
};

// Builds one glTF file (JSON with its buffer embedded) for the generators of tools/. glTF mirrors our z,
// winds counter-clockwise and runs v down; the writer turns everything over on the way out.
class Writer {
public:
    explicit Writer(std::string generator);

    int AddMaterial(const Material& material);
    // Returns the mesh's index; a mesh without primitives is none (-1).
    int AddMesh(const std::string& name, const std::vector<Primitive>& primitives);
    // A node at `position`, scaled by `scale`, among the scene's roots or under `parent`; returns its index.
    int AddNode(const std::string& name, int mesh, Vec3 position = {0, 0, 0}, Vec3 scale = {1, 1, 1},
                int parent = -1);
    // Written beside its place and renamed into it, so a reader never sees half a file.
    bool Write(const std::filesystem::path& file) const;

private:
    int AddView(const void* data, std::size_t bytes, int target);

    nlohmann::json gltf_;
    std::vector<unsigned char> buffer_;
    std::vector<int> roots_;
};

}  // namespace gltf
