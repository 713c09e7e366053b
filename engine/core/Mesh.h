#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A run of the index list drawn with one material.
struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
};

// Up to four bones moving one vertex, with weights that add up to 1.
struct BoneWeight {
    std::array<int, 4> boneIndex{0, 0, 0, 0};
    std::array<float, 4> weight{0, 0, 0, 0};
};

// Triangle mesh data: per-vertex arrays of one length (normals, uv, uv2, colours and bone weights may also be
// empty) and three vertex indices per triangle, clockwise when seen from the front. Without sub-meshes the
// whole index list is one.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;  // the lightmap's coordinates
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::vector<SubMesh> subMeshes;
    std::vector<BoneWeight> boneWeights;
    // Per bone: mesh space to the bone's space in the pose the mesh was modelled in.
    std::vector<Matrix4x4> bindposes;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size()) / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const {
        return subMeshes.empty() ? SubMesh{0, static_cast<int>(triangles.size())} : subMeshes[index];
    }
    // The box around the vertices, in mesh space (empty at the origin for no vertices).
    Bounds bounds() const {
        if (vertices.empty()) return {};
        Bounds b(vertices[0], Vector3());
        for (const Vector3& v : vertices) b.Encapsulate(v);
        return b;
    }
    void Clear() { *this = Mesh(); }
};

}  // namespace engine
