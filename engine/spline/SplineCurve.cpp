#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Three-point Gauss-Legendre on [-1, 1].
constexpr double kGaussNode = 0.7745966692414834;
constexpr double kGaussOuterWeight = 5.0 / 9.0;
constexpr double kGaussInnerWeight = 8.0 / 9.0;

// The u of least cost between low and high by golden-section search, for a bracket narrow enough to hold a
// single minimum.
template <class Cost>
double GoldenSection(double low, double high, double tolerance, const Cost& cost) {
    constexpr double kRatio = 0.6180339887498949;
    double a = low, b = high;
    double c = b - kRatio * (b - a);
    double d = a + kRatio * (b - a);
    float fc = cost(c), fd = cost(d);
    while (b - a > tolerance) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - kRatio * (b - a);
            fc = cost(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + kRatio * (b - a);
            fd = cost(d);
        }
    }
    // The ends of the bracket are candidates too: the search never evaluates them.
    double u = 0.5 * (a + b);
    float fu = cost(u);
    for (const double end : {low, high}) {
        const float fe = cost(end);
        if (fe < fu) {
            fu = fe;
            u = end;
        }
    }
    return u;
}

}  // namespace

inline float SplineCurve::Step::SqrDistance(Lanes point, float* along) const {
    float t = deltaSqr > 0.0f ? Dot(point - start, delta) / deltaSqr : 0.0f;
    t = Mathf::Clamp01(t);
    *along = t;
    return SqrMagnitude(start + delta * t - point);
}

SplineCurve::SplineCurve(std::vector<SplinePoint> points, SplineType type, int sampleRate)
    : points_(std::move(points)), type_(type), sampleRate_(std::max(1, sampleRate)) {
    if (points_.empty()) return;
    const int segments = segmentCount();
    stretches_.resize(std::max(segments, 0));
    for (int s = 0; s < segments; ++s) stretches_[s] = StretchOf(s);
    const int count = segments * sampleRate_ + 1;
    std::vector<Vector3> positions(count);
    distances_.resize(count);
    const double step = count > 1 ? 1.0 / (count - 1) : 0.0;
    for (int i = 0; i < count; ++i) positions[i] = PositionAt(i * step);
    steps_.resize(count - 1);
    for (int i = 0; i + 1 < count; ++i) {
        const Vector3 delta = positions[i + 1] - positions[i];
        steps_[i] = {ToLanes(positions[i]), ToLanes(delta), Vector3::Dot(delta, delta)};
    }

    distances_[0] = 0.0;
    for (int i = 1; i < count; ++i) distances_[i] = distances_[i - 1] + LengthWithin(i - 1, i * step);

    spans_.resize(std::max(segments, 0));
    for (int s = 0; s < segments; ++s) {
        Vector3 low = positions[s * sampleRate_];
        Vector3 high = low;
        for (int i = s * sampleRate_; i <= (s + 1) * sampleRate_; ++i) {
            low = Vector3::Min(low, positions[i]);
            high = Vector3::Max(high, positions[i]);
        }
        Span& span = spans_[s];
        span.center = (low + high) * 0.5f;
        double longestStep = 0.0;
        for (int i = s * sampleRate_; i <= (s + 1) * sampleRate_; ++i) {
            span.radius = std::max(span.radius, Vector3::Distance(span.center, positions[i]));
            if (i > s * sampleRate_) longestStep = std::max(longestStep, distances_[i] - distances_[i - 1]);
        }
        // A millimetre more for the rounding of positions and lengths.
        span.reach = span.radius + static_cast<float>(0.5 * longestStep) + 1e-3f;
    }
}

double SplineCurve::SamplePercent(int index) const {
    const double total = length();
    if (total <= 0.0) return sampleCount() > 1 ? static_cast<double>(index) / (sampleCount() - 1) : 0.0;
    return distances_[index] / total;
}

double SplineCurve::LengthWithin(int k, double u) const {
    // Arc length from sample k to parameter u by three-point Gauss-Legendre.
    const double start = static_cast<double>(k) / (sampleCount() - 1);
    const double half = 0.5 * (u - start);
    const double mid = start + half;
    const double nodes[3] = {mid - kGaussNode * half, mid, mid + kGaussNode * half};
    const double weights[3] = {kGaussOuterWeight, kGaussInnerWeight, kGaussOuterWeight};
    double integral = 0.0;
    for (int n = 0; n < 3; ++n) integral += weights[n] * DerivativeAt(nodes[n]).magnitude();
    return integral * half;
}

double SplineCurve::ParameterAt(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    const int count = sampleCount();
    const double total = length();
    if (count < 2 || total <= 0.0) return percent;
    const double distance = percent * total;
    const int k = StepAt(distance);
    const double target = distance - distances_[k];
    const double span = distances_[k + 1] - distances_[k];
    const double step = 1.0 / (count - 1);
    double low = k * step, high = (k + 1) * step;
    if (span <= 0.0) return low;
    // The speed varies inside a sample step (a Bezier stretch with short handles crawls at its ends), so the
    // parameter is solved for the distance: Newton steps, kept inside the bracket by bisection.
    double u = low + step * std::clamp(target / span, 0.0, 1.0);
    for (int i = 0; i < 8; ++i) {
        const double error = LengthWithin(k, u) - target;
        if (std::fabs(error) < 1e-9 * total) break;
        (error > 0.0 ? high : low) = u;
        const double speed = DerivativeAt(u).magnitude();
        const double next = speed > 0.0 ? u - error / speed : low - 1.0;
        u = next > low && next < high ? next : 0.5 * (low + high);
    }
    return u;
}

double SplineCurve::PercentAt(double u) const {
    u = std::clamp(u, 0.0, 1.0);
    const int count = sampleCount();
    const double total = length();
    if (count < 2 || total <= 0.0) return u;
    const int k = std::min(static_cast<int>(u * (count - 1)), count - 2);
    return std::clamp((distances_[k] + LengthWithin(k, u)) / total, 0.0, 1.0);
}

int SplineCurve::StepAt(double distance) const {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    return std::clamp(static_cast<int>(it - distances_.begin()) - 1, 0, sampleCount() - 2);
}

SplineCurve::Stretch SplineCurve::StretchOf(int s) const {
    const SplinePoint& a = points_[s];
    const SplinePoint& b = points_[s + 1];
    if (type_ == SplineType::Bezier) {
        return {ToLanes(a.position), ToLanes(a.tangent2), ToLanes(b.tangent), ToLanes(b.position)};
    }
    // Uniform Catmull-Rom; the missing neighbours at the ends are mirrored, so the ends run straight out.
    const Vector3 p1 = a.position, p2 = b.position;
    const Vector3 p0 = s > 0 ? points_[s - 1].position : p1 * 2.0f - p2;
    const Vector3 p3 = s + 2 <= segmentCount() ? points_[s + 2].position : p2 * 2.0f - p1;
    return {ToLanes(p1), ToLanes((p2 - p0) * 0.5f), ToLanes((p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * 0.5f),
            ToLanes((p1 * 3.0f - p0 - p2 * 3.0f + p3) * 0.5f)};
}

inline Lanes SplineCurve::Stretch::At(float t, SplineType type) const {
    if (type == SplineType::Bezier) {
        const float it = 1.0f - t;
        return v[0] * (it * it * it) + v[1] * (3.0f * it * it * t) + v[2] * (3.0f * it * t * t) + v[3] * (t * t * t);
    }
    return v[0] + v[1] * t + v[2] * (t * t) + v[3] * (t * t * t);
}

inline Lanes SplineCurve::PositionLanesAt(double u) const {
    const auto [s, t] = PieceAt(u);
    return stretches_[s].At(t, type_);
}

Vector3 SplineCurve::PositionAt(double u) const {
    if (segmentCount() < 1) return points_.empty() ? Vector3::zero() : points_[0].position;
    return ToVector3(PositionLanesAt(u));
}

inline Vector3 SplineCurve::DerivativeAt(double u) const {
    const int segments = segmentCount();
    if (segments < 1) return Vector3::zero();
    const auto [s, t] = PieceAt(u);
    const Lanes* v = stretches_[s].v;
    if (type_ == SplineType::Bezier) {
        const float it = 1.0f - t;
        return ToVector3(((v[1] - v[0]) * (3.0f * it * it) + (v[2] - v[1]) * (6.0f * it * t) +
                          (v[3] - v[2]) * (3.0f * t * t)) *
                         static_cast<float>(segments));
    }
    return ToVector3((v[1] + v[2] * (2.0f * t) + v[3] * (3.0f * t * t)) * static_cast<float>(segments));
}

SplineSample SplineCurve::SampleAt(double u, double percent) const {
    SplineSample sample;
    sample.percent = percent;
    if (points_.empty()) return sample;
    sample.position = PositionAt(u);
    Vector3 derivative = DerivativeAt(u);
    if (derivative.sqrMagnitude() < 1e-12f) {
        // Handles lying on their points stop the curve for an instant; just before and after it moves on.
        constexpr double kNearby = 1e-4;
        derivative = DerivativeAt(std::min(u + kNearby, 1.0)) + DerivativeAt(std::max(u - kNearby, 0.0));
    }
    sample.forward = derivative.normalized();

    const int segments = segmentCount();
    const SplinePoint* a = &points_[0];
    const SplinePoint* b = a;
    float t = 0.0f;
    if (segments >= 1) {
        const Piece piece = PieceAt(u);
        t = piece.t;
        a = &points_[piece.s];
        b = &points_[piece.s + 1];
    }
    const Vector3 normal = Vector3::LerpUnclamped(a->normal, b->normal, t);
    const Vector3 up = Vector3::ProjectOnPlane(normal, sample.forward).normalized();
    sample.up = up.sqrMagnitude() > 0.0f ? up : normal.normalized();
    sample.size = Mathf::LerpUnclamped(a->size, b->size, t);
    sample.color = Color::LerpUnclamped(a->color, b->color, t);
    return sample;
}

SplineSample SplineCurve::Evaluate(double percent) const {
    percent = std::clamp(percent, 0.0, 1.0);
    return SampleAt(ParameterAt(percent), percent);
}

Vector3 SplineCurve::EvaluatePosition(double percent) const { return PositionAt(ParameterAt(percent)); }

double SplineCurve::CalculateLength(double from, double to) const {
    return std::fabs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * length();
}

double SplineCurve::Travel(double start, double distance, SplineDirection direction) const {
    const double total = length();
    start = std::clamp(start, 0.0, 1.0);
    if (total <= 0.0) return start;
    const double sign = direction == SplineDirection::Forward ? 1.0 : -1.0;
    return std::clamp(start + sign * distance / total, 0.0, 1.0);
}

SplineSample SplineCurve::Project(Vector3 point, double from, double to) const {
    if (points_.empty()) return SplineSample();
    if (from > to) std::swap(from, to);
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    const int count = sampleCount();
    if (count < 2) return SampleAt(0.0, from);

    // The range's ends as parameters bound the final search only when the nearest point lies within a sample
    // step of them; with a length, the sample steps they fall in are known without solving for them.
    const double step = 1.0 / (count - 1);
    const double total = length();
    double uFrom = -1.0, uTo = -1.0;
    const auto parameterFrom = [&] { return uFrom >= 0.0 ? uFrom : (uFrom = ParameterAt(from)); };
    const auto parameterTo = [&] { return uTo >= 0.0 ? uTo : (uTo = ParameterAt(to)); };
    int first, last;
    double fromAtMost, toAtLeast;
    if (total > 0.0) {
        first = StepAt(from * total);
        const int toStep = StepAt(to * total);
        last = std::max(toStep, first);
        // ParameterAt keeps inside the step it starts in, but for its first guess at the step's far end.
        fromAtMost = std::max(first * step + step, (first + 1) * step);
        toAtLeast = toStep * step;
    } else {
        first = std::min(static_cast<int>(parameterFrom() * (count - 1)), count - 2);
        last = std::clamp(static_cast<int>(std::ceil(parameterTo() * (count - 1))) - 1, first, count - 2);
        fromAtMost = uFrom;
        toAtLeast = uTo;
    }

    float best = std::numeric_limits<float>::max();
    int bestIndex = first;
    float bestAlong = 0.0f;
    const Lanes target = ToLanes(point);
    const auto scanSpan = [&](int s) {
        const int begin = std::max(first, s * sampleRate_);
        const int end = std::min(last, (s + 1) * sampleRate_ - 1);
        for (int k = begin; k <= end; ++k) {
            float along;
            const float d = steps_[k].SqrDistance(target, &along);
            if (d < best) {
                best = d;
                bestIndex = k;
                bestAlong = along;
            }
        }
    };
    // Start in the stretch whose bounds come nearest, then visit only the stretches that could beat it:
    // a stretch is skipped when its centre lies farther than its radius plus the best distance so far.
    const int firstSpan = first / sampleRate_;
    const int lastSpan = last / sampleRate_;
    int nearest = firstSpan;
    float nearestPower = std::numeric_limits<float>::max();
    for (int s = firstSpan; s <= lastSpan; ++s) {
        const float power = (point - spans_[s].center).sqrMagnitude() - spans_[s].radius * spans_[s].radius;
        if (power < nearestPower) {
            nearestPower = power;
            nearest = s;
        }
    }
    scanSpan(nearest);
    float bestDistance = std::sqrt(best);
    for (int s = firstSpan; s <= lastSpan; ++s) {
        if (s == nearest) continue;
        const float reach = spans_[s].radius + bestDistance;
        if ((point - spans_[s].center).sqrMagnitude() >= reach * reach) continue;
        scanSpan(s);
        bestDistance = std::sqrt(best);
    }

    // The sample table is a polyline; the nearest point of the curve itself lies close to its nearest point.
    const double found = bestIndex + bestAlong;
    double low = (found - 1.0) * step;
    if (low < fromAtMost) low = std::max(parameterFrom(), low);
    double high = (found + 1.0) * step;
    if (high > toAtLeast) high = std::min(parameterTo(), high);
    const double u = RefineNearest(point, low, high, step * 1e-6);
    return SampleAt(u, std::clamp(PercentAt(u), from, to));
}

float SplineCurve::DistanceAtLeast(Vector3 point) const {
    if (spans_.empty()) return 0.0f;
    float nearest = std::numeric_limits<float>::max();
    for (const Span& span : spans_) nearest = std::min(nearest, Vector3::Distance(point, span.center) - span.reach);
    return std::max(nearest, 0.0f);
}

double SplineCurve::RefineNearest(Vector3 point, double low, double high, double tolerance) const {
    // The squared distance over a bracket two samples wide, which holds a single minimum.
    const Lanes target = ToLanes(point);
    // A bracket well inside one stretch keeps every position the search asks for in it: the stretch is looked
    // up once. Near a stretch's ends each position finds its own, as a rounding may step over.
    constexpr double kClear = 1e-9;
    const int segments = segmentCount();
    const int s = PieceAt(low).s;
    if (low * segments >= s + kClear && high * segments <= s + 1 - kClear) {
        const Stretch& stretch = stretches_[s];
        return GoldenSection(low, high, tolerance, [&](double u) {
            return SqrMagnitude(stretch.At(static_cast<float>(u * segments - s), type_) - target);
        });
    }
    return GoldenSection(low, high, tolerance, [&](double u) { return SqrMagnitude(PositionLanesAt(u) - target); });
}

}  // namespace engine
