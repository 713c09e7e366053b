/*
 * Moves a point along waypoints by travelled length instead of by curve parameter. Start builds
 * the point list and a table of cumulative lengths, measured with PointOnSegment; Evaluate looks a
 * distance up in that table and turns it back into a segment and parameter. Start must come first,
 * as Evaluate reads the last point even for a path without length.
 */
#include "engine/tween/PathPlugin.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine::detail {

void PathPlugin::Start(Vector3 current, bool relative) {
    points_.clear();
    points_.push_back(current);
    // Relative waypoints are all offsets from the start, not from the waypoint before.
    for (const Vector3& p : waypoints) points_.push_back(relative ? current + p : p);
    // A straight segment needs one sample; a curve needs at least one, as this count is a divisor.
    samplesPerSegment_ = type == PathType::CatmullRom ? std::max(resolution, 1) : 1;
    lengths_.assign(1, 0.0f);
    const int segments = static_cast<int>(points_.size()) - 1;
    Vector3 previous = points_.front();
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= samplesPerSegment_; ++i) {
            const Vector3 p = PointOnSegment(s, static_cast<float>(i) / static_cast<float>(samplesPerSegment_));
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

Vector3 PathPlugin::PointOnSegment(int segment, float u) const {
    const int last = static_cast<int>(points_.size()) - 1;
    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[std::min(segment + 1, last)];
    if (type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // The end points are repeated as the outer control points.
    const Vector3 p0 = points_[std::max(segment - 1, 0)];
    const Vector3 p3 = points_[std::min(segment + 2, last)];
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Catmull-Rom: u = 0 gives p1 and u = 1 gives p2, so neighbouring segments meet at the
    // waypoints.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 PathPlugin::Evaluate(float eased, int increments) const {
    const Vector3 offset = (points_.back() - points_.front()) * static_cast<float>(increments);
    const float total = Distance();
    if (points_.size() < 2 || total <= 0.0f) return points_.back() + offset;
    const float distance = Mathf::Clamp(eased, 0.0f, 1.0f) * total;
    // The search skips the leading 0, so sample is at least 1 and sample - 1 is valid. With
    // lengths 0, 3, 4 and eased 0.5, distance 2 finds sample 1, two thirds along the first
    // segment.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    const int sample = static_cast<int>(std::min(it, lengths_.end() - 1) - lengths_.begin());  // 1 .. samples
    const float before = lengths_[sample - 1];
    const float span = lengths_[sample] - before;
    const float within = span > 0.0f ? (distance - before) / span : 1.0f;
    // With 10 samples per segment, sample 13 is segment 1, index 2.
    const int segment = (sample - 1) / samplesPerSegment_;
    const int index = (sample - 1) % samplesPerSegment_;
    const float u = (static_cast<float>(index) + within) / static_cast<float>(samplesPerSegment_);
    return PointOnSegment(segment, u) + offset;
}

}  // namespace engine::detail
