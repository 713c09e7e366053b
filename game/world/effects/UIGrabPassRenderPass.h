#pragma once

#include <vector>

#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"
#include "game/world/effects/UIGrabPassSetting.h"

// Tints the interface camera's finished frame, blurs it down and up a chain of halving targets and leaves it
// in the global "_UIGrabPassCacheRT", while its settings are enabled.
class UIGrabPassRenderPass : public engine::ScriptableRenderPass {
public:
    UIGrabPassRenderPass();

    void FrameCleanup(engine::CommandBuffer&) override {}
    // The cache target is asked for every frame (and never released), so it keeps the last grab.
    void Configure(engine::CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTargetDescriptor) override;
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;
    void Render(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData);

    // The feature's, handed over every frame before the pass is queued.
    const UIGrabPassSetting* settings = nullptr;
    engine::RenderTargetIdentifier m_Source;
    int m_UIGrabPassCacheRT;
    static const int TempTargetId;
    static const int MainTexId;
    std::vector<int> downSampleRT;
    std::vector<int> upSampleRT;
};
