#include "engine/anim/trails/TrailRenderer.h"

#include "engine/anim/trails/PointTrail.h"
#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

SR_COMPONENT(TrailRenderer, time, minVertexDistance, emitting, startWidth, endWidth, startColor, endColor)

namespace {

using Enabled = detail::EnabledList<TrailRenderer>;

// Trails follow where everything ended up this frame, so they are updated just before rendering.
const bool hooked = Enabled::StepEachFrame(FramePhase::Render, -1, [](TrailRenderer& t) { t.UpdatePoints(); });

}  // namespace

void TrailRenderer::OnEnable() { Enabled::Add(this); }
void TrailRenderer::OnDisable() { Enabled::Remove(this); }

void TrailRenderer::UpdatePoints() {
    const float now = Time::time();
    std::vector<Point>& all = *points_;
    std::erase_if(all, [&](const Point& p) { return now - p.timeCreated > time; });
    if (!emitting) return;
    const Vector3 at = transform()->position();
    if (all.empty() || Vector3::Distance(all.back().position, at) >= minVertexDistance) all.push_back({at, now});
}

}  // namespace engine
