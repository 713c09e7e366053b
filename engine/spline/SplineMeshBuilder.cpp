#include "engine/spline/SplineMeshBuilder.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/math/Quaternion.h"

namespace engine {

SplineMeshBuilder::SplineMeshBuilder(SplineCurve curve, MeshShape shape, double clipFrom, double clipTo,
                                     Matrix4x4 worldToLocal)
    : curve_(std::move(curve)), shape_(shape), worldToLocal_(worldToLocal) {
    shape_.divisions = std::max(1, shape_.divisions);
    clipFrom = std::clamp(clipFrom, 0.0, 1.0);
    clipTo = std::clamp(clipTo, 0.0, 1.0);
    clipFrom_ = clipFrom;
    if (clipTo <= clipFrom || curve_.length() <= 0.0) return;
    rings_.push_back(clipFrom);
    for (int i = 0; i < curve_.sampleCount(); ++i) {
        const double p = curve_.SamplePercent(i);
        if (p > clipFrom && p < clipTo) rings_.push_back(p);
    }
    rings_.push_back(clipTo);

    const std::size_t perRing = shape_.divisions + 1;
    mesh_.vertices.reserve(perRing * rings_.size());
    mesh_.normals.reserve(perRing * rings_.size());
    mesh_.uv.reserve(perRing * rings_.size());
    mesh_.colors.reserve(perRing * rings_.size());
    mesh_.triangles.reserve((rings_.size() - 1) * shape_.divisions * 6);
}

bool SplineMeshBuilder::Step(int triangleBudget) {
    const int perRing = 2 * shape_.divisions;
    int made = 0;
    do {
        if (done()) break;
        if (next_ > 0) made += perRing;  // the first ring has no quads behind it
        BuildRing(next_++);
    } while (made < triangleBudget);
    return done();
}

void SplineMeshBuilder::Run() { Step(INT_MAX); }

void SplineMeshBuilder::BuildRing(int ring) {
    const SplineSample s = curve_.Evaluate(rings_[ring]);
    const Quaternion frame = s.rotation() * Quaternion::AngleAxis(shape_.rotation, Vector3::forward());
    const float v = static_cast<float>(curve_.CalculateLength(clipFrom_, rings_[ring])) * shape_.uvScale.y;
    const Color color = shape_.color * s.color;
    const float size = shape_.size * s.size;
    const int n = shape_.divisions;
    for (int j = 0; j <= n; ++j) {
        const float along = static_cast<float>(j) / n;
        Vector3 local, normal;
        if (shape_.kind == MeshShape::Kind::Flat) {
            local = Vector3((along - 0.5f) * size, 0.0f, 0.0f);
            normal = Vector3::up();
        } else {
            // Clockwise seen from behind, so the outside faces out with the same winding as a strip.
            normal = Quaternion::AngleAxis(-360.0f * along, Vector3::forward()) * Vector3::up();
            local = normal * size;
        }
        const Vector3 world = s.position + s.rotation() * shape_.offset + frame * local;
        mesh_.vertices.push_back(worldToLocal_.MultiplyPoint3x4(world));
        mesh_.normals.push_back(worldToLocal_.MultiplyVector(frame * normal).normalized());
        mesh_.uv.emplace_back(along * shape_.uvScale.x, v);
        mesh_.colors.push_back(color);
    }
    if (ring == 0) return;
    const int first = (ring - 1) * (n + 1);
    for (int j = 0; j < n; ++j) {
        const int a = first + j, b = a + 1, c = a + n + 1, d = c + 1;
        mesh_.triangles.insert(mesh_.triangles.end(), {a, c, b, b, c, d});
    }
}

}  // namespace engine
