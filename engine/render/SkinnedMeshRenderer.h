#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh bent by its bones: each vertex goes where its bones (weighted, up to four) carry it from the
// pose the mesh was modelled in (the mesh's bind poses), so animators and IK that move the bone transforms
// move the skin. The pose is worked out on the CPU when drawn or asked for its bounds after a bone, the object
// or the mesh changed; a mesh edited in place is not seen, so hand it a new one.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<Transform>> bones;

    bool BuildMesh(const Camera& camera, RenderMesh& out) override;
    Bounds bounds() const override;

    // The mesh in its current pose, in world space (the bind pose where a bone is missing).
    const Mesh& BakedMesh() const;

private:
    struct Pose {
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
        const Mesh* source = nullptr;
        std::vector<Matrix4x4> skin;  // what the pose was worked out with
    };
    mutable detail::FreshOnCopy<Pose> pose_;
};

}  // namespace engine
