#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshReceiver.h"

namespace engine {

// The mesh an object draws with its MeshRenderer. Copies (Instantiate) share the mesh. A mesh generator on
// the object hands it each mesh it builds.
class MeshFilter : public Component, public MeshReceiver {
public:
    void ReceiveMesh(std::shared_ptr<Mesh> mesh) override { SetSharedMesh(std::move(mesh)); }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Call after changing the mesh's arrays in place, so the renderer uploads them again.
    void MarkModified() { ++version_; }
    int version() const { return version_; }

private:
    std::shared_ptr<Mesh> mesh_;
    int version_ = 0;
};

}  // namespace engine
