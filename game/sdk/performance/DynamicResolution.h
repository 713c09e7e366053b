#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct RenderPipelineAsset;
}  // namespace engine

// Lowers the render scale for a short full-screen effect and restores it afterwards. The race scene carries
// one; Instance() is null where none has started.
class DynamicResolution : public engine::Component {
public:
    static DynamicResolution* Instance() { return _instance.get(); }

    void Start() override;

    // Both scales down by their increment × `ExtraTime`, not below the minima; the pipeline's render scale
    // follows the width scale (its value before the first lowering is remembered).
    void LowerResolution(int ExtraTime);
    // Both scales up by their increment × `ExtraTime`, not above the maxima; the pipeline's render scale goes
    // back to the remembered value.
    void HigherResolution(int ExtraTime);

    float maxResolutionWidthScale = 1;
    float maxResolutionHeightScale = 1;
    float minResolutionWidthScale = 0.5f;
    float minResolutionHeightScale = 0.5f;
    float scaleWidthIncrement = 0.1f;
    float scaleHeightIncrement = 0.1f;
    float m_widthScale = 1;
    float m_heightScale = 1;
    float originalRS = 0;

private:
    engine::RenderPipelineAsset* pipelineAsset = nullptr;

    static inline engine::Ref<DynamicResolution> _instance;
};
