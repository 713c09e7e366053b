/*
 * Records where each enabled trail has been and turns those points into a ribbon mesh.
 * UpdatePoints runs once a frame ahead of rendering and ages out or appends points; BuildMesh and
 * bounds then read the list through Positions, which adds the object's present position as the
 * head.
 */
#include "engine/anim/trails/TrailRenderer.h"

#include "engine/anim/trails/Ribbon.h"
#include "engine/assets/Fields.h"
#include "engine/camera/Camera.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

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
    // Runs before the emitting check, so a trail that has stopped emitting still shrinks away.
    std::erase_if(all, [&](const Point& p) { return now - p.timeCreated > time; });
    if (!emitting) return;
    const Vector3 at = transform()->position();
    // Distance counts from the last stored point, not the last frame: at 0.1, straight steps of
    // 0.04 add a point on the third, at 0.12.
    if (all.empty() || Vector3::Distance(all.back().position, at) >= minVertexDistance) all.push_back({at, now});
}

std::vector<Vector3> TrailRenderer::Positions() const {
    std::vector<Vector3> positions;
    positions.reserve(points_->size() + 1);
    for (const Point& p : *points_) positions.push_back(p.position);
    const Vector3 head = transform()->position();
    // Skipped when the object sits on its newest point, which would give a zero-length last
    // segment.
    if (positions.empty() || positions.back() != head) positions.push_back(head);
    return positions;
}

bool TrailRenderer::BuildMesh(const Camera& camera, RenderMesh& out) {
    const std::vector<Vector3> positions = Positions();
    // This also keeps the divisor `last` at 1 or more.
    if (positions.size() < 2) return false;
    std::shared_ptr<Mesh>& mesh = *mesh_;
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->Clear();
    const Vector3 eye = camera.transform()->position();
    std::vector<RibbonPoint> ribbon;
    const float last = static_cast<float>(positions.size() - 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float head = static_cast<float>(i) / last;  // 0 at the oldest point, 1 at the object
        ribbon.push_back({positions[i], RibbonSide(positions, i, eye - positions[i]),
                          Mathf::Lerp(endWidth, startWidth, head), Color::Lerp(endColor, startColor, head)});
    }
    AppendRibbon(*mesh, ribbon);
    out.mesh = mesh;
    out.dynamic = true;
    // The points are already in world space, so no object transform may be applied on top.
    out.model = Matrix4x4::identity();
    return true;
}

Bounds TrailRenderer::bounds() const {
    const std::vector<Vector3> positions = Positions();
    return RibbonBounds(positions, std::vector<float>(positions.size(), std::max(startWidth, endWidth)), transform()->position());
}

}  // namespace engine
