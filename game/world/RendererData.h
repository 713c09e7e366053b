#pragma once

#include <memory>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/world/RendererFeature.h"

// The renderer data asset: the list of the game's own render passes.
class RendererData : public engine::DataAsset {
public:
    static constexpr const char* Path = "DrawpathAsset_Renderer";

    RendererData() = default;
    ~RendererData() override;  // out of line, so whoever loads the type links its field registration
    RendererData(const RendererData&) = delete;
    RendererData& operator=(const RendererData&) = delete;

    // The main renderer asset, loaded on first use with its features handed to the pipeline (which creates
    // them then) and kept loaded while the runtime lives; null, with an error logged, when it is missing.
    static RendererData* Main();

    // The first feature of type T, or none.
    template <class T>
    T* FindFeature() const {
        for (const auto& feature : rendererFeatures) {
            if (auto* found = dynamic_cast<T*>(feature.get())) return found;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<RendererFeature>> rendererFeatures;
};
