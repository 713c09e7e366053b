#include "engine/spline/SplineFollower.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void SplineFollower::Update() {
    if (!follow || !spline) return;
    const double end = Clip(clipTo);
    const double before = percent();
    if (before >= end) return;
    // A duration of zero or less arrives at once.
    const double step = followDuration > 0.0f ? Time::deltaTime() / followDuration * (clipTo - clipFrom) : 1.0;
    PlaceAt(std::min(end, before + step));
    if (percent() >= end) {
        // A copy: a call may change the list.
        for (const ComponentCall& call : std::vector<ComponentCall>(onEndReached)) call.Invoke();
    }
}

}  // namespace engine
