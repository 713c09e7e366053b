#include "game/world/RendererData.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"

RendererData::~RendererData() = default;

RendererData* RendererData::Main() {
    // Held so that unloading unused assets never takes the passes out of the pipeline mid-race.
    static engine::Ref<RendererData> main;
    if (!main) {
        main = engine::Resources::Load<RendererData>(Path);
        if (!main) return nullptr;
        for (const auto& feature : main->rendererFeatures) engine::ScriptableRenderer::AddFeature(feature.get());
    }
    return main.get();
}
