#include "engine/anim/trails/PointTrail.h"

#include <algorithm>

#include "engine/anim/trails/Ribbon.h"
#include "engine/assets/Fields.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using Enabled = detail::EnabledList<PointTrail>;

const bool hooked = Enabled::StepEachFrame(FramePhase::Render, -1, [](PointTrail& t) { t.UpdatePoints(Time::deltaTime()); });

}  // namespace

void PointTrail::OnEnable() { Enabled::Add(this); }
void PointTrail::OnDisable() { Enabled::Remove(this); }

void PointTrail::UpdatePoints(float deltaTime) {
    Playback& p = *runtime_;
    // Points age together, so the expired ones are normally the oldest, at the front: one block to drop. The
    // ageing pass only counts them, without a branch per point.
    std::vector<TrailPoint>& points = p.points;
    std::size_t expired = 0;
    for (TrailPoint& point : points) {
        point.timeSoFar += deltaTime;
        expired += point.timeSoFar > lifetime;
    }
    if (expired > 0) {
        const auto isExpired = [&](const TrailPoint& point) { return point.timeSoFar > lifetime; };
        const auto front = points.begin() + static_cast<std::ptrdiff_t>(expired);
        if (std::all_of(points.begin(), front, isExpired)) {
            points.erase(points.begin(), front);
        } else {
            std::erase_if(points, isExpired);
        }
    }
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

bool PointTrail::BuildMesh(const Camera&, RenderMesh& out) {
    const std::vector<TrailPoint>& all = runtime_->points;
    std::shared_ptr<Mesh>& mesh = *mesh_;
    if (!mesh) mesh = std::make_shared<Mesh>();
    mesh->Clear();
    // One strip up to each discontinuous point.
    std::vector<Vector3> positions;
    std::vector<RibbonPoint> ribbon;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = start;
        while (end + 1 < all.size() && !all[end].discontinuous) ++end;
        positions.clear();
        ribbon.clear();
        for (std::size_t i = start; i <= end; ++i) positions.push_back(all[i].position);
        for (std::size_t i = start; i <= end; ++i) {
            const TrailPoint& p = all[i];
            ribbon.push_back({p.position, RibbonSide(positions, i - start, p.normal), p.width, p.color});
        }
        AppendRibbon(*mesh, ribbon);
        start = end + 1;
    }
    if (mesh->vertexCount() == 0) return false;
    out.mesh = mesh;
    out.dynamic = true;
    out.model = Matrix4x4::identity();
    return true;
}

Bounds PointTrail::bounds() const {
    std::vector<Vector3> positions;
    std::vector<float> widths;
    for (const TrailPoint& p : runtime_->points) {
        positions.push_back(p.position);
        widths.push_back(p.width);
    }
    return RibbonBounds(positions, widths, transform()->position());
}

}  // namespace engine
