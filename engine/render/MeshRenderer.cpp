/*
 * Hands over the mesh from the object's MeshFilter, with its version and world matrix, and
 * computes the world box around it. Both methods look the filter up on each call, so a filter
 * added or refilled later is picked up.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // Each world axis's half size is the sum of the local half sizes along it.
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // Absolute values keep a rotated or mirrored box's size positive: extents (1, 2, 3) turned
        // 90 degrees about z give (2, 1, 3).
        extents[row] = std::abs(m(row, 0)) * e.x + std::abs(m(row, 1)) * e.y + std::abs(m(row, 2)) * e.z;
    }
    return Bounds(center, extents * 2.0f);
}

bool MeshRenderer::BuildMesh(const Camera&, RenderMesh& out) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return false;
    out.mesh = filter->sharedMesh();
    out.version = filter->version();
    out.dynamic = false;
    out.model = transform()->localToWorldMatrix();
    return true;
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    // Without a mesh the box shrinks to a point at the object's position.
    if (!filter || !filter->sharedMesh()) return Bounds(transform()->position(), Vector3());
    return TransformBounds(filter->sharedMesh()->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
