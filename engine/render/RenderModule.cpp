#include "engine/render/RenderModule.h"

#include "engine/assets/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/render/material/MaterialFile.h"

namespace engine {

void RegisterRenderModule() {
    // What every renderer reads from content; its kinds register with it as their base.
    SR_TYPE(Renderer, shadowCastingMode, receiveShadows, sortingOrder, lightmapIndex, lightmapScaleOffset)
        .Setter("materials", &Renderer::SetSharedMaterials)
        .Setter("material", &Renderer::SetSharedMaterial);
}

namespace {
const bool registered = (RegisterRenderModule(), true);
}  // namespace

}  // namespace engine
