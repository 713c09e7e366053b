#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

// What a renderer draws for one camera: a mesh with its model matrix. A dynamic mesh is made anew for the
// frame (particles, trails, skinned poses) and streamed rather than kept on the GPU.
struct RenderMesh {
    std::shared_ptr<const Mesh> mesh;
    int version = 0;
    bool dynamic = false;
    Matrix4x4 model = Matrix4x4::identity();
};

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Base of what draws an object: its materials (shared, or instances of its own) and switches. Material i
// draws sub-mesh i of the mesh; materials past the last sub-mesh draw it again (an outline or overlay pass).
class Renderer : public Component {
public:
    // The mesh to draw for `camera`; false when there is nothing to draw.
    virtual bool BuildMesh(const Camera& camera, RenderMesh& out) = 0;
    // The box around what it draws, in world space; zero-sized at the object when it draws nothing.
    virtual Bounds bounds() const = 0;
    // Whether it marks a sprite mask or is masked by them.
    virtual StencilUse stencilUse() const { return StencilUse::None; }

    // The materials as assigned; several renderers may hold the same one.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_.list; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const {
        return materials_.list.empty() ? nullptr : materials_.list[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies: the first call replaces every shared material with a copy that only this
    // renderer uses, so changes to it leave the other renderers alone. Null when there is none.
    Material* material();
    const std::vector<std::shared_ptr<Material>>& materials();
    // Assigning a material counts as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    // Per-renderer overrides drawn over the materials' values.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    // Among the transparent draws of a camera, and against its canvases: larger draws later (on top).
    int sortingOrder = 0;
    // Baked lighting slot: -1 for none, with the scale and offset into that lightmap.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

private:
    // The materials and whether they are this renderer's own: a copy of a renderer that owns its materials
    // (Instantiate) gets copies of them, so editing the copy's leaves the original's alone.
    struct MaterialSlots {
        std::vector<std::shared_ptr<Material>> list;
        bool own = false;

        MaterialSlots() = default;
        MaterialSlots(const MaterialSlots& other);
        MaterialSlots& operator=(const MaterialSlots&) = delete;
        void MakeOwn();
    };

    MaterialSlots materials_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
