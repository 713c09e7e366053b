/*
 * Takes its percent from the followed tracer, or keeps its own when spline or target is missing.
 */
#include "engine/spline/SplinePositioner.h"

namespace engine {

void SplinePositioner::RebuildImmediate() {
    const SplineComputer* s = spline.get();
    const SplineTracer* target = followTarget.get();
    PlaceAt(s && target ? s->Travel(target->percent(), followTargetDistance, direction) : percent());
}

}  // namespace engine
