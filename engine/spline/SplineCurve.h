#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/spline/Lanes.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace engine {

enum class SplineType { Bezier, CatmullRom };

enum class SplineDirection { Forward, Backward };

// The curve through a list of control points, with its sample table. A percent is a share of the curve's
// length (0.5 is half-way along it, whatever the spacing of the points), so distances and percents convert
// by a plain ratio. Immutable once built: copies are safe to read from any thread.
class SplineCurve {
public:
    SplineCurve() = default;
    // `sampleRate` is the number of samples per stretch between two control points (at least 1).
    SplineCurve(std::vector<SplinePoint> points, SplineType type, int sampleRate);

    const std::vector<SplinePoint>& points() const { return points_; }
    SplineType type() const { return type_; }
    int sampleRate() const { return sampleRate_; }
    double length() const { return distances_.empty() ? 0.0 : distances_.back(); }

    // The samples, spaced evenly along the curve's parameter; mesh generators put their rings on them.
    int sampleCount() const { return static_cast<int>(distances_.size()); }
    double SamplePercent(int index) const;

    // Percents are clamped to 0..1. An empty curve gives a default (forward-less) sample.
    SplineSample Evaluate(double percent) const;
    Vector3 EvaluatePosition(double percent) const;
    // Length of the curve between two percents, in either order.
    double CalculateLength(double from = 0.0, double to = 1.0) const;
    // The percent `distance` along the curve from `start`, stopping at either end.
    double Travel(double start, double distance, SplineDirection direction = SplineDirection::Forward) const;
    // The point of the curve nearest to `point`, searched between the percents `from` and `to`.
    SplineSample Project(Vector3 point, double from = 0.0, double to = 1.0) const;
    // A distance no point of the curve comes nearer to `point` than, from the stretches' bounds: far cheaper
    // than a projection, for a caller that only wants to know whether the curve could come that near.
    float DistanceAtLeast(Vector3 point) const;

private:
    // Bounds of one stretch's samples, so a projection skips stretches that cannot hold the nearest point.
    struct Span {
        Vector3 center;
        float radius = 0.0f;
        // Holds the curve between the samples too: a point of it lies within half a sample step's length of
        // one of them.
        float reach = 0.0f;
    };

    int segmentCount() const { return static_cast<int>(points_.size()) - 1; }
    // Parameter u runs 0..1 over the whole curve, evenly per stretch; the samples sit at even steps of u.
    double ParameterAt(double percent) const;
    double PercentAt(double u) const;
    double LengthWithin(int sample, double u) const;
    // The sample step holding the arc length `distance`.
    int StepAt(double distance) const;
    // The stretch parameter u falls in and how far along it.
    struct Piece {
        int s;
        float t;
    };
    Piece PieceAt(double u) const {
        const int segments = segmentCount();
        const double scaled = std::clamp(u, 0.0, 1.0) * segments;
        const int s = std::min(static_cast<int>(scaled), segments - 1);
        return {s, static_cast<float>(scaled - s)};
    }
    // A stretch's four vectors, worked out once: a Bezier stretch's point, handles and point, weighted by
    // (1-t)³, 3(1-t)²t, 3(1-t)t², t³; a Catmull-Rom stretch's p1, c1, c2, c3 of p1 + c1 t + c2 t² + c3 t³.
    struct Stretch {
        Lanes v[4];
        [[gnu::always_inline]] inline Lanes At(float t, SplineType type) const;
    };
    Stretch StretchOf(int s) const;
    // The curve's position and derivative at parameter u, each on its own: most callers want only one. The
    // nearest-point search asks for some 36 positions a projection, so it gets the position's code in line
    // and in lanes (for a curve of at least one stretch); a length's three-point rule asks for three
    // derivatives, so they are in line too.
    [[gnu::always_inline]] inline Lanes PositionLanesAt(double u) const;
    Vector3 PositionAt(double u) const;
    [[gnu::always_inline]] inline Vector3 DerivativeAt(double u) const;
    SplineSample SampleAt(double u, double percent) const;
    double RefineNearest(Vector3 point, double low, double high, double tolerance) const;

    std::vector<SplinePoint> points_;
    SplineType type_ = SplineType::Bezier;
    int sampleRate_ = 1;
    // The sample table's polyline, step by step, as the projection scans it: from `start` along `delta`.
    struct Step {
        Lanes start, delta;
        float deltaSqr;
        float SqrDistance(Lanes point, float* along) const;
    };
    std::vector<Step> steps_;
    std::vector<double> distances_;  // arc length from the start to each sample
    std::vector<Span> spans_;
    std::vector<Stretch> stretches_;
};

}  // namespace engine
