#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the object's MeshFilter mesh with its materials.
class MeshRenderer : public Renderer {
public:
    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;
};

// The box around a mesh-space box once placed by `localToWorld`.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace engine
