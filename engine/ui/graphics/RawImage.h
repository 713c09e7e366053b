#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/math/Rect.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

// A texture (a picture, or a render target the renderer fills) over the rect, showing the part `uvRect`
// names in texture coordinates.
class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    Texture* mainTexture() const override { return texture.get(); }
    // Sizes the rect to the shown part of the texture, in pixels.
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void AppendMeshInputs(MeshInputs& inputs) const override;
};

}  // namespace engine
