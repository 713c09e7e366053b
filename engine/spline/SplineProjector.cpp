#include "engine/spline/SplineProjector.h"

#include "engine/core/Transform.h"

namespace engine {

void SplineProjector::RebuildImmediate() {
    const SplineComputer* s = spline.get();
    if (!s) return;
    result_ = s->Project(transform()->position(), clipFrom, clipTo);
    if (GameObject* target = targetObject.get()) ApplyMotion(*target->transform());
}

}  // namespace engine
