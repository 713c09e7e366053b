/*
 * Records the grab into a pooled command buffer: the camera's frame is tinted in place through a
 * temporary copy, blurred down and up a chain of targets, then copied to the cache texture.
 * Configure has to request the cache before Execute writes to it. Source and settings are set from
 * outside before each run.
 */
#include "game/world/effects/UIGrabPassRenderPass.h"

#include <algorithm>
#include <string>

#include "engine/render/Shader.h"

using engine::Shader;

const int UIGrabPassRenderPass::TempTargetId = Shader::PropertyToID("_TempTargetColorTint");
const int UIGrabPassRenderPass::MainTexId = Shader::PropertyToID("_MainTex");

UIGrabPassRenderPass::UIGrabPassRenderPass() : m_UIGrabPassCacheRT(Shader::PropertyToID("_UIGrabPassCacheRT")) {}

void UIGrabPassRenderPass::Configure(engine::CommandBuffer& cmd,
                                     const engine::RenderTextureDescriptor& cameraTargetDescriptor) {
    engine::RenderTextureDescriptor cache = cameraTargetDescriptor;
    cache.depthBufferBits = 0;
    cmd.GetTemporaryRT(m_UIGrabPassCacheRT, cache, engine::FilterMode::Bilinear);
}

void UIGrabPassRenderPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    // When disabled, nothing is drawn: the frame stays untinted and the cache is not written.
    if (!settings || !settings->isEnable) return;
    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get("UI Grab Pass");
    Render(*cmd, renderingData);
    context.ExecuteCommandBuffer(*cmd);
    engine::CommandBufferPool::Release(cmd);
}

void UIGrabPassRenderPass::Render(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData) {
    engine::Material* material = settings->blurredMaterial.get();
    if (material) {
        material->SetColor("_ColorTint", settings->colorCover);
        material->SetFloat("_BlurRange", settings->blurRange);
    }
    cmd.SetGlobalTexture(MainTexId, m_Source);
    const engine::RenderTextureDescriptor& target = renderingData.cameraData.cameraTargetDescriptor;
    // A divisor of zero or less counts as 1, and neither side can fall below one pixel.
    const int divisor = std::max(settings->downSampling, 1);
    int w = std::max(target.width / divisor, 1), h = std::max(target.height / divisor, 1);
    cmd.GetTemporaryRT(TempTargetId, w, h, 0, engine::FilterMode::Trilinear);
    cmd.Blit(m_Source, TempTargetId);
    // The tinted copy overwrites the camera's own frame, so the tint shows there as well as in the
    // grab, at the reduced resolution.
    cmd.Blit(TempTargetId, m_Source, material, 0);

    // With no blur levels both loops are skipped, last stays on the source, and the cache receives
    // the tinted frame unblurred.
    const int n = std::max(settings->blurTimes, 0);
    downSampleRT.resize(static_cast<std::size_t>(n));
    upSampleRT.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        downSampleRT[i] = Shader::PropertyToID("DownSample" + std::to_string(i));
        upSampleRT[i] = Shader::PropertyToID("UpSample" + std::to_string(i));
    }
    engine::RenderTargetIdentifier last = m_Source;
    for (int i = 0; i < n; ++i) {
        cmd.GetTemporaryRT(downSampleRT[i], w, h, 0, engine::FilterMode::Bilinear);
        cmd.GetTemporaryRT(upSampleRT[i], w, h, 0, engine::FilterMode::Bilinear);
        // Halved after the targets are requested, so level 0 keeps the reduced size: from 480x270,
        // level 1 is 240x135 and level 2 is 120x67.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        cmd.Blit(last, downSampleRT[i], material, 2);
        last = downSampleRT[i];
    }
    // Starts from the smallest down target, whose up target has the same size; each later step
    // goes one level larger.
    for (int i = n - 1; i >= 0; --i) {
        cmd.Blit(last, upSampleRT[i], material, 3);
        last = upSampleRT[i];
    }
    cmd.Blit(last, m_UIGrabPassCacheRT);
    for (int i = 0; i < n; ++i) {
        cmd.ReleaseTemporaryRT(downSampleRT[i]);
        cmd.ReleaseTemporaryRT(upSampleRT[i]);
    }
}
