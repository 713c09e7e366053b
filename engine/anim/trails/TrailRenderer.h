#pragma once

#include <vector>

#include "engine/core/FreshOnCopy.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// A trail behind a moving object: while emitting, a point is added each time the object has moved
// minVertexDistance from the last one; every point fades out `time` seconds (game time) after it was made.
// It draws a strip facing the camera through the points, then the object's own position, from
// startWidth/startColor at the head to endWidth/endColor at the oldest point, with its material. Updated
// just before rendering.
class TrailRenderer : public Renderer {
public:
    struct Point {
        Vector3 position;
        float timeCreated = 0.0f;
    };

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    const std::vector<Point>& points() const { return *points_; }
    int positionCount() const { return static_cast<int>(points_->size()); }
    Vector3 GetPosition(int index) const { return (*points_)[index].position; }
    void Clear() { points_->clear(); }

    // Drops the faded points and adds one when emitting; the frame loop calls it.
    void UpdatePoints();

    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The points, oldest first, with the head where the object is now.
    std::vector<Vector3> Positions() const;

    detail::FreshOnCopy<std::vector<Point>> points_;
    detail::FreshOnCopy<std::shared_ptr<Mesh>> mesh_;
};

}  // namespace engine
