#pragma once

#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

struct TrailPoint {
    Vector3 position;
    Vector3 normal = Vector3::up();
    Color color = Color::white();
    float width = 1.0f;
    float timeSoFar = 0.0f;
    // The last point of a strip: the renderer does not join it to the next one, and it no longer follows.
    bool discontinuous = false;
};

// A trail whose points the game may edit. Each frame, before rendering: points older than `lifetime` go;
// while `emit` is on, the newest point follows the object until it is minVertexDistance from where the one
// before it was made, and then a new point starts; when `emit` goes off the newest point ends its strip.
// Then pointsUpdated() is raised, every frame, so a handler can move points (or turn `emit` on again).
//
// It draws each strip flat along the points' normals (as skid marks lie on the road), each point its own
// width and colour, with its material.
class PointTrail : public Renderer {
public:
    bool emit = true;
    float lifetime = 1.0f;
    float minVertexDistance = 0.1f;
    float width = 0.2f;
    Color color = Color::white();
    int maxPoints = 1000;

    std::vector<TrailPoint>& points() { return runtime_->points; }
    int numPoints() const { return static_cast<int>(runtime_->points.size()); }
    void Clear() { runtime_->points.clear(); }
    Callbacks<>& pointsUpdated() { return runtime_->updated; }

    void UpdatePoints(float deltaTime);

    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback {
        std::vector<TrailPoint> points;
        Vector3 lastAdded;     // where the object was when the newest point started
        bool wasEmitting = false;
        Callbacks<> updated;
    };
    detail::FreshOnCopy<Playback> runtime_;
    detail::FreshOnCopy<std::shared_ptr<Mesh>> mesh_;
};

}  // namespace engine
