#include "engine/spline/SplineProjector.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void SplineProjector::RebuildImmediate() {
    const SplineComputer* s = spline.get();
    if (!s) return;
    const Vector3 point = transform()->position();
    const double last = s == traced_ ? result_.percent : clipFrom;
    const double window = Reach / std::max(s->CalculateLength(), 1.0);
    const double from = std::max(clipFrom, last - window), to = std::min(clipTo, last + window);
    SplineSample sample = s->Project(point, from, to);
    // Stopped by the window rather than by the spline's own ends: the object is farther along.
    const bool cut = (from > clipFrom && sample.percent <= from + 1e-9) || (to < clipTo && sample.percent >= to - 1e-9);
    const float along = Vector3::Distance(sample.position, point);
    if (cut || along > Jump) {
        const SplineSample nearest = s->Project(point, clipFrom, clipTo);
        if (cut || Vector3::Distance(nearest.position, point) + Jump < along) sample = nearest;
    }
    result_ = sample;
    traced_ = s;
    if (GameObject* target = targetObject.get()) ApplyMotion(*target->transform());
}

}  // namespace engine
