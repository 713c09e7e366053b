#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

// Movement along waypoints at constant speed; the path starts where the target is when the tween starts.
struct PathPlugin {
    using Value = Vector3;

    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;  // samples per curved segment for measuring its length

    void Start(Vector3 current, bool relative);
    Vector3 Evaluate(float eased, int increments) const;
    float Distance() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

private:
    // Point of segment i at parameter u (0..1).
    Vector3 PointOnSegment(int segment, float u) const;

    std::vector<Vector3> points_;  // the start, then the waypoints
    std::vector<float> lengths_;   // length from the start at each sample
    int samplesPerSegment_ = 1;
};

}  // namespace engine::detail
