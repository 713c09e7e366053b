#pragma once

#include <memory>

#include "engine/core/Mesh.h"

namespace engine {

// A component that takes the meshes a generator on its object builds (the mesh filter that draws them, the
// mesh collider that collides with them), mixed in beside Component.
class MeshReceiver {
public:
    virtual void ReceiveMesh(std::shared_ptr<Mesh> mesh) = 0;
    // How far from the generated surface a coarser copy may lie for this receiver: 0 takes the mesh itself
    // (a filter draws every sample), a collider does with far fewer triangles.
    virtual float surfaceTolerance() const { return 0.0f; }

protected:
    ~MeshReceiver() = default;
};

}  // namespace engine
