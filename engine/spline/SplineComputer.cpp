/*
 * Edits convert control points to the spline's own space and only mark the curve dirty. Build, run
 * by the next stale query or by RebuildImmediate, maps a copy of them to world space and records
 * the settings used, which Stale compares later. It is const because queries trigger it, and
 * writes only mutable fields.
 */
#include "engine/spline/SplineComputer.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Shared by all splines, which keeps stamps unique between them; zero stays the stamp of a curve
// never built.
std::uint64_t curvesBuilt = 0;

SplinePoint Mapped(const SplinePoint& point, const Matrix4x4& m) {
    SplinePoint out = point;
    out.position = m.MultiplyPoint3x4(point.position);
    out.tangent = m.MultiplyPoint3x4(point.tangent);
    out.tangent2 = m.MultiplyPoint3x4(point.tangent2);
    // A direction takes no translation, and scale may change its length, hence the renormalising.
    out.normal = m.MultiplyVector(point.normal).normalized();
    return out;
}

}  // namespace

SplinePoint SplineComputer::ToOwnSpace(const SplinePoint& point, Space pointSpace) const {
    if (pointSpace == space) return point;
    const Transform& t = *transform();
    return Mapped(point, pointSpace == Space::World ? t.worldToLocalMatrix() : t.localToWorldMatrix());
}

void SplineComputer::SetPoints(std::vector<SplinePoint> points, Space pointSpace) {
    for (SplinePoint& p : points) p = ToOwnSpace(p, pointSpace);
    points_ = std::move(points);
    dirty_ = true;
}

void SplineComputer::SetPoint(int index, const SplinePoint& point, Space pointSpace) {
    if (index < 0) throw std::out_of_range("SplineComputer::SetPoint: negative index");
    // Writing past the end grows the list, the new points copying the one written.
    const SplinePoint own = ToOwnSpace(point, pointSpace);
    // With 2 points, writing index 4 resizes to 5, and points 2, 3 and 4 all equal `own`.
    if (index >= pointCount()) points_.resize(index + 1, own);
    points_[index] = own;
    dirty_ = true;
}

void SplineComputer::RebuildImmediate() { Build(); }

void SplineComputer::Build() const {
    std::vector<SplinePoint> world = points_;
    if (space == Space::Self) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        for (SplinePoint& p : world) p = Mapped(p, m);
        // Stale reads this stamp only in Self space, so World curves ignore movement.
        builtStamp_ = transform()->changeStamp();
    }
    curve_ = SplineCurve(std::move(world), splineType, sampleRate);
    builtType_ = splineType;
    builtSampleRate_ = sampleRate;
    builtSpace_ = space;
    dirty_ = false;
    curveStamp_ = ++curvesBuilt;
}

std::string SplineComputer::ToString() const { return gameObject()->name + " (" + type().fullName + ")"; }

}  // namespace engine
