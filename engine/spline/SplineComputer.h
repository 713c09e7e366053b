#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

// A spline living on a scene object. Control points are kept in `space`: world coordinates, or relative to
// this object's transform (Space::Self), in which case the curve moves with the object. Every query answers
// in world space from a sample table that is rebuilt on the first query after a change; RebuildImmediate
// does it at once. Main thread only; hand workers a copy of curve().
class SplineComputer : public Component {
public:
    SplineType splineType = SplineType::Bezier;
    int sampleRate = 10;  // samples per stretch between two control points
    Space space = Space::World;

    const std::vector<SplinePoint>& GetPoints() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    // Points given in `pointSpace` are stored in the spline's own space.
    void SetPoints(std::vector<SplinePoint> points, Space pointSpace = Space::World);
    void SetPoint(int index, const SplinePoint& point, Space pointSpace = Space::World);
    void RebuildImmediate();

    // The world-space curve, up to date. In line: every tracer asks for it several times a pass.
    const SplineCurve& curve() const {
        if (Stale()) Build();
        return curve_;
    }
    // Changes, and is never the same for two splines, whenever a curve is built: a reader that saw the same
    // stamp saw the same curve.
    std::uint64_t curveStamp() const {
        curve();
        return curveStamp_;
    }

    SplineSample Evaluate(double percent) const { return curve().Evaluate(percent); }
    Vector3 EvaluatePosition(double percent) const { return curve().EvaluatePosition(percent); }
    double CalculateLength(double from = 0.0, double to = 1.0) const { return curve().CalculateLength(from, to); }
    double Travel(double start, double distance, SplineDirection direction = SplineDirection::Forward) const {
        return curve().Travel(start, distance, direction);
    }
    SplineSample Project(Vector3 point, double from = 0.0, double to = 1.0) const {
        return curve().Project(point, from, to);
    }

    // "name (type)", as logs print a spline.
    std::string ToString() const;

    void Awake() override { RebuildImmediate(); }

private:
    SplinePoint ToOwnSpace(const SplinePoint& point, Space pointSpace) const;
    bool Stale() const {
        if (dirty_ || splineType != builtType_ || sampleRate != builtSampleRate_ || space != builtSpace_) return true;
        return space == Space::Self && transform()->changeStamp() != builtStamp_;
    }
    void Build() const;

    std::vector<SplinePoint> points_;
    mutable SplineCurve curve_;
    mutable bool dirty_ = true;
    // What the current curve was built from.
    mutable SplineType builtType_ = SplineType::Bezier;
    mutable int builtSampleRate_ = 0;
    mutable Space builtSpace_ = Space::World;
    mutable std::uint64_t builtStamp_ = 0;
    mutable std::uint64_t curveStamp_ = 0;
};

}  // namespace engine
