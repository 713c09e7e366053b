/*
 * Swaps the mesh and raises the version, even for the same mesh.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ++version_;
}

}  // namespace engine
