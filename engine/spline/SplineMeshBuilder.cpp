/*
 * Sweeps a cross-section along a curve into one indexed triangle mesh. The constructor fixes the
 * percents of the rings and reserves the buffers; Step then appends the rings in order, joining
 * each one after the first to the ring before it. The index arithmetic relies on all rings having
 * the same vertex count, so the shape must not change once building has begun. An empty clip range
 * or a curve without length gives no rings, and the builder is done from the start.
 */
#include "engine/spline/SplineMeshBuilder.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/math/Quaternion.h"

namespace engine {

SplineMeshBuilder::SplineMeshBuilder(SplineCurve curve, MeshShape shape, double clipFrom, double clipTo,
                                     Matrix4x4 worldToLocal)
    : curve_(std::move(curve)), shape_(shape), worldToLocal_(worldToLocal) {
    // BuildSweptRing divides by this count.
    shape_.divisions = std::max(1, shape_.divisions);
    clipFrom = std::clamp(clipFrom, 0.0, 1.0);
    clipTo = std::clamp(clipTo, 0.0, 1.0);
    clipFrom_ = clipFrom;
    if (clipTo <= clipFrom || curve_.length() <= 0.0) return;
    rings_.push_back(clipFrom);
    for (int i = 0; i < curve_.sampleCount(); ++i) {
        const double p = curve_.SamplePercent(i);
        // Strict on both sides: a sample lying exactly on a clip end would otherwise put a second
        // ring there, with a band of no length between them.
        if (p > clipFrom && p < clipTo) rings_.push_back(p);
    }
    rings_.push_back(clipTo);
    length_ = curve_.CalculateLength(clipFrom, clipTo);

    const std::size_t perRing = static_cast<std::size_t>(VerticesPerRing());
    mesh_.vertices.reserve(perRing * rings_.size());
    mesh_.normals.reserve(perRing * rings_.size());
    mesh_.uv.reserve(perRing * rings_.size());
    mesh_.colors.reserve(perRing * rings_.size());
    // Six indices a quad. Both end rings exist by now, so the subtraction cannot wrap: 11 rings of
    // 4 quads take 10 * 4 * 6 = 240.
    mesh_.triangles.reserve((rings_.size() - 1) * static_cast<std::size_t>(QuadsPerRing()) * 6);
}

int SplineMeshBuilder::QuadsPerRing() const {
    if (shape_.kind != MeshShape::Kind::Profile) return shape_.divisions;
    const int points = static_cast<int>(shape_.profile.size());
    // Four points give 3 quads when open and 4 when closed.
    return points < 2 ? 0 : (shape_.closed ? points : points - 1);
}

// A profile's segments have vertices of their own, so its edges stay sharp.
int SplineMeshBuilder::VerticesPerRing() const {
    // A swept ring has one vertex more than its quads; on a tube the last repeats the first one's
    // position, so that u can run to its full value at the seam.
    return shape_.kind == MeshShape::Kind::Profile ? 2 * QuadsPerRing() : shape_.divisions + 1;
}

RingLayout SplineMeshBuilder::layout() const {
    return {VerticesPerRing(), QuadsPerRing(), shape_.kind == MeshShape::Kind::Profile ? 2 : 1};
}

bool SplineMeshBuilder::Step(int triangleBudget) {
    // At least 1, so that rings without quads still use up the budget.
    const int perRing = std::max(1, 2 * QuadsPerRing());
    int made = 0;
    // The budget is tested after each ring, so it can be overrun by part of one: with 8 triangles
    // a ring and a budget of 20, the first call builds 4 rings and 24 triangles.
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
    // Measured from the clip start, so v is 0 at the first ring and grows with metres, however
    // unevenly the rings are spaced.
    const float along = static_cast<float>(curve_.CalculateLength(clipFrom_, rings_[ring]));
    const float v = along * shape_.uvScale.y;
    const Color color = shape_.color * s.color;
    if (shape_.kind == MeshShape::Kind::Profile) {
        BuildProfileRing(s, frame, v, color, along);
    } else {
        BuildSweptRing(s, frame, v, color);
    }
    if (ring == 0) return;
    const int perRing = VerticesPerRing();
    const int first = (ring - 1) * perRing;
    const int step = layout().quadStep;
    for (int q = 0; q < QuadsPerRing(); ++q) {
        // a and b lie on the previous ring, c and d at the same places on this one. With 5
        // vertices a ring and a step of 1, quad 2 of ring 1 gets 2, 3, 7 and 8.
        const int a = first + q * step, b = a + 1, c = a + perRing, d = c + 1;
        mesh_.triangles.insert(mesh_.triangles.end(), {a, c, b, b, c, d});
    }
}

void SplineMeshBuilder::AddVertex(const SplineSample& s, Quaternion frame, Vector3 local, Vector3 normal, Vector2 uv,
                                  Color color) {
    // The offset turns with the curve only, not with the shape's own rotation, so rolling the
    // shape does not swing it around the curve.
    const Vector3 world = s.position + s.rotation() * shape_.offset + frame * local;
    mesh_.vertices.push_back(worldToLocal_.MultiplyPoint3x4(world));
    mesh_.normals.push_back(worldToLocal_.MultiplyVector(frame * normal).normalized());
    mesh_.uv.push_back(uv);
    mesh_.colors.push_back(color);
}

void SplineMeshBuilder::BuildProfileRing(const SplineSample& s, Quaternion frame, float v, Color color, float along) {
    std::vector<Vector2> points = shape_.profile;
    if (shape_.endBlend > 0 && shape_.endProfile.size() == points.size()) {
        // Distance to the nearer end, eased by a smoothstep: 1 m from an end with a blend of 4 m,
        // t is 0.25 and the main profile weighs about 0.16. In a range shorter than two blends
        // even the middle stays a mixture.
        const float fromEnd = std::min(along, static_cast<float>(length_) - along);
        const float t = std::clamp(fromEnd / shape_.endBlend, 0.0f, 1.0f);
        const float w = t * t * (3 - 2 * t);
        for (std::size_t k = 0; k < points.size(); ++k) points[k] = Vector2::Lerp(shape_.endProfile[k], points[k], w);
    }
    const int segments = QuadsPerRing();
    auto place = [&](Vector2 p) { return Vector3(p.x * shape_.size * s.size, p.y * s.size, 0.0f); };
    float total = 0.0f;
    for (int k = 0; k < segments; ++k) total += (points[(k + 1) % points.size()] - points[k]).magnitude();
    float run = 0.0f;
    for (int k = 0; k < segments; ++k) {
        const Vector2 from = points[k], to = points[(k + 1) % points.size()];
        const Vector2 d = to - from;
        const Vector3 normal = Vector3(-d.y, d.x, 0.0f).normalized();
        // u is the share of the profile's length run so far, taken before scaling; a profile whose
        // points all coincide gets 0.
        const float u0 = total > 0 ? run / total : 0.0f;
        run += d.magnitude();
        const float u1 = total > 0 ? run / total : 0.0f;
        AddVertex(s, frame, place(from), normal, {u0 * shape_.uvScale.x, v}, color);
        AddVertex(s, frame, place(to), normal, {u1 * shape_.uvScale.x, v}, color);
    }
}

void SplineMeshBuilder::BuildSweptRing(const SplineSample& s, Quaternion frame, float v, Color color) {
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
        AddVertex(s, frame, local, normal, {along * shape_.uvScale.x, v}, color);
    }
}

}  // namespace engine
