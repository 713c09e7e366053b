#include "engine/anim/trails/Ribbon.h"

#include <algorithm>

namespace engine {

void AppendRibbon(Mesh& mesh, const std::vector<RibbonPoint>& points) {
    if (points.size() < 2) return;
    const int base = mesh.vertexCount();
    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& p = points[i];
        const Vector3 half = p.side * (p.width * 0.5f);
        const float u = static_cast<float>(i) / last;
        mesh.vertices.insert(mesh.vertices.end(), {p.position - half, p.position + half});
        mesh.uv.insert(mesh.uv.end(), {{u, 0}, {u, 1}});
        mesh.colors.insert(mesh.colors.end(), 2, p.color);
        const Vector3 along = points[std::min(i + 1, points.size() - 1)].position - points[i > 0 ? i - 1 : 0].position;
        mesh.normals.insert(mesh.normals.end(), 2, Vector3::Cross(p.side, along).normalized());
    }
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        const int a = base + i * 2;
        mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

Vector3 RibbonSide(const std::vector<Vector3>& positions, std::size_t i, Vector3 facing) {
    const Vector3 along = positions[std::min(i + 1, positions.size() - 1)] - positions[i > 0 ? i - 1 : 0];
    const Vector3 side = Vector3::Cross(along, facing);
    return side.sqrMagnitude() > 1e-10f ? side.normalized() : Vector3::right();
}

Bounds RibbonBounds(const std::vector<Vector3>& positions, const std::vector<float>& widths, Vector3 fallback) {
    if (positions.empty()) return Bounds(fallback, Vector3());
    Bounds b(positions[0], Vector3());
    for (std::size_t i = 0; i < positions.size(); ++i) b.Encapsulate(Bounds(positions[i], Vector3::one() * widths[i]));
    return b;
}

}  // namespace engine
