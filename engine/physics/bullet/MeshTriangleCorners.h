#pragma once

#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

namespace engine::detail {

// One part of a mesh, its vertex and index arrays read once for as many of its triangles as are wanted.
class MeshPartCorners {
public:
    MeshPartCorners(const btStridingMeshInterface& mesh, int part) : mesh_(mesh), part_(part) {
        PHY_ScalarType vertexType{}, indexType{};
        int vertexCount = 0;
        mesh.getLockedReadOnlyVertexIndexBase(&vertices_, vertexCount, vertexType, vertexStride_, &indices_,
                                              indexStride_, faces_, indexType, part);
        if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER) faces_ = 0;
    }
    ~MeshPartCorners() { mesh_.unLockReadOnlyVertexBase(part_); }
    MeshPartCorners(const MeshPartCorners&) = delete;
    MeshPartCorners& operator=(const MeshPartCorners&) = delete;

    int part() const { return part_; }
    // The scaled corners of triangle `index`, as the mesh's tree walk hands them on; false for a triangle that
    // is not there or a part of a vertex or index type our meshes never use.
    bool Corners(int index, btVector3 (&corners)[3]) const {
        if (index < 0 || index >= faces_) return false;
        const auto* face = reinterpret_cast<const unsigned int*>(indices_ + index * indexStride_);
        const btVector3& scale = mesh_.getScaling();
        for (int j = 0; j < 3; ++j) {
            const auto* v = reinterpret_cast<const float*>(vertices_ + static_cast<int>(face[j]) * vertexStride_);
            corners[j] = btVector3(v[0] * scale.getX(), v[1] * scale.getY(), v[2] * scale.getZ());
        }
        return true;
    }

private:
    const btStridingMeshInterface& mesh_;
    int part_;
    const unsigned char* vertices_ = nullptr;
    const unsigned char* indices_ = nullptr;
    int vertexStride_ = 0, indexStride_ = 0, faces_ = 0;
};

// The scaled corners of triangle `index` of a mesh's part `part`; false for a triangle that is not there or a
// vertex or index type our meshes never use.
inline bool MeshTriangleCorners(const btStridingMeshInterface& mesh, int part, int index, btVector3 (&corners)[3]) {
    if (part < 0 || part >= mesh.getNumSubParts()) return false;
    return MeshPartCorners(mesh, part).Corners(index, corners);
}

}  // namespace engine::detail
