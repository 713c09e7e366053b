#include "engine/spline/SplineProjector.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void SplineProjector::RebuildImmediate() {
    const SplineComputer* s = spline.get();
    if (!s) return;
    const Vector3 point = transform()->position();
    // Between a frame's last physics step and the next one nothing has moved: the search would find the
    // same point again.
    const Traced now{s, s->curveStamp(), point, clipFrom, clipTo};
    if (now == traced_) {
        if (GameObject* target = targetObject.get()) ApplyMotion(*target->transform());
        return;
    }
    const double last = s == traced_.spline ? percent() : clipFrom;
    const double length = std::max(s->CalculateLength(), 1.0);
    const double window = Reach / length;
    const double from = std::max(clipFrom, last - window), to = std::min(clipTo, last + window);
    SplineSample sample = s->Project(point, from, to);
    // Stopped by the window rather than by the spline's own ends: the object is farther along. Within a
    // millimetre of the window's end, as the percent of a point found at the end comes back rounded.
    const double edge = 1e-3 / length;
    const bool cut = (from > clipFrom && sample.percent <= from + edge) || (to < clipTo && sample.percent >= to - edge);
    const float along = Vector3::Distance(sample.position, point);
    // Elsewhere can only be clearly nearer where the curve's bounds come that near.
    if (cut || (along > Jump && s->curve().DistanceAtLeast(point) + Jump < along)) {
        const SplineSample nearest = s->Project(point, clipFrom, clipTo);
        if (cut || Vector3::Distance(nearest.position, point) + Jump < along) sample = nearest;
    }
    SetResult(sample);
    traced_ = now;
    if (GameObject* target = targetObject.get()) ApplyMotion(*target->transform());
}

}  // namespace engine
