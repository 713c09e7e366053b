#include "engine/anim/trails/PointTrail.h"

#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

SR_COMPONENT(PointTrail, emit, lifetime, minVertexDistance, width, color, maxPoints)

namespace {

using Enabled = detail::EnabledList<PointTrail>;

const bool hooked = Enabled::StepEachFrame(FramePhase::Render, -1, [](PointTrail& t) { t.UpdatePoints(Time::deltaTime()); });

}  // namespace

void PointTrail::OnEnable() { Enabled::Add(this); }
void PointTrail::OnDisable() { Enabled::Remove(this); }

void PointTrail::UpdatePoints(float deltaTime) {
    Playback& p = *runtime_;
    for (TrailPoint& point : p.points) point.timeSoFar += deltaTime;
    std::erase_if(p.points, [&](const TrailPoint& point) { return point.timeSoFar > lifetime; });
    if (emit) {
        const Vector3 at = transform()->position();
        const Vector3 up = transform()->up();
        const bool follows = p.wasEmitting && !p.points.empty() && !p.points.back().discontinuous;
        if (follows && Vector3::Distance(p.lastAdded, at) < minVertexDistance) {
            TrailPoint& head = p.points.back();
            head.position = at;
            head.normal = up;
        } else if (static_cast<int>(p.points.size()) < maxPoints) {
            p.points.push_back({at, up, color, width, 0.0f, false});
            p.lastAdded = at;
        }
    } else if (p.wasEmitting && !p.points.empty()) {
        p.points.back().discontinuous = true;
    }
    p.wasEmitting = emit;
    p.updated.Invoke();
}

}  // namespace engine
