#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineMeshBuilder.h"

namespace engine {

// Sweeps a cross-section along a spline into a mesh in this object's local space. The mesh is built only
// when asked: at once, or over frames (a budget of triangles per frame, or on a worker thread when
// `multithreaded`, taken the frame after it starts). Each build makes a new Mesh, handed on the main thread to the mesh receivers on this
// object (its MeshFilter and MeshCollider). A newer rebuild wins over an older one still running.
class MeshGenerator : public Component {
public:
    Ref<SplineComputer> spline;
    double clipFrom = 0.0;
    double clipTo = 1.0;
    float size = 1.0f;             // road width or tube radius, times each point's size
    Color color = Color::white();  // times each point's colour
    Vector3 offset;                // in the spline's frame: x right, y up, z forward
    float rotation = 0.0f;         // degrees about the spline's forward
    Vector2 uvScale = Vector2::one();
    bool multithreaded = false;
    int trianglesPerFrame = 2000;  // the budget of a rebuild over frames on the main thread

    // Never null: an empty mesh until the first build.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    int triangleCount() const { return mesh_->triangleCount(); }

    void RebuildImmediate();
    // The spline is read now; the mesh is replaced when the task completes. Dropped with this component.
    Task<> RebuildAsync();

protected:
    virtual MeshShape Shape() const = 0;

private:
    SplineMeshBuilder Builder() const;
    Task<> Build(std::shared_ptr<SplineMeshBuilder> builder, int generation);
    void Take(SplineMeshBuilder& builder);

    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    int generation_ = 0;
};

}  // namespace engine
