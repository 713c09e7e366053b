#pragma once

#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

namespace engine::detail {

// The scaled corners of triangle `index` of a mesh's part `part`, as the mesh's tree walk hands them on;
// false for a triangle that is not there or a vertex or index type our meshes never use.
inline bool MeshTriangleCorners(const btStridingMeshInterface& mesh, int part, int index, btVector3 (&corners)[3]) {
    if (part < 0 || part >= mesh.getNumSubParts() || index < 0) return false;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
    PHY_ScalarType vertexType{}, indexType{};
    mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                          faces, indexType, part);
    const bool found = vertexType == PHY_FLOAT && indexType == PHY_INTEGER && index < faces;
    if (found) {
        const auto* face = reinterpret_cast<const unsigned int*>(indices + index * indexStride);
        const btVector3& scale = mesh.getScaling();
        for (int j = 0; j < 3; ++j) {
            const auto* v = reinterpret_cast<const float*>(vertices + static_cast<int>(face[j]) * vertexStride);
            corners[j] = btVector3(v[0] * scale.getX(), v[1] * scale.getY(), v[2] * scale.getZ());
        }
    }
    mesh.unLockReadOnlyVertexBase(part);
    return found;
}

}  // namespace engine::detail
