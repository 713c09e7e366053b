#pragma once

#include <memory>

#include "engine/core/Mesh.h"

namespace engine {

// A component that takes the meshes a generator on its object builds (the mesh filter that draws them, the
// mesh collider that collides with them), mixed in beside Component.
class MeshReceiver {
public:
    virtual void ReceiveMesh(std::shared_ptr<Mesh> mesh) = 0;

protected:
    ~MeshReceiver() = default;
};

}  // namespace engine
