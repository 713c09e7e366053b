/*
 * Blurs the camera image in place using three temporary textures. SetUpMyPass copies the target
 * and the settings into the pass, and Execute records the work from those copies into a pooled
 * command buffer. The image is copied twice, reduced as input for the blur and full size as the
 * untouched original, before the result overwrites the source. Calling Execute without a fresh
 * SetUpMyPass reuses the previous values.
 */
#include "game/world/effects/CustomRenderPass.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "game/world/effects/RadialBlur.h"

using engine::Shader;

void CustomRenderPass::SetUpMyPass(engine::RenderTargetIdentifier source, const MyPassSetting& setting) {
    Source = source;
    x = setting.x;
    y = setting.y;
    loop = setting.loop;
    intensity = setting.intensity;
    blur = setting.blur;
    downsample = setting.downsample;
    reduce = setting.reduce;
    _a = setting._a;
    _b = setting._b;
    xCenter = setting.xCenter;
    yCenter = setting.yCenter;
}

void CustomRenderPass::Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) {
    const engine::Camera* camera = renderingData.cameraData.camera;
    // Leaving before a buffer is taken from the pool means an idle pass has nothing to release.
    if (static_cast<double>(intensity) <= 0.000001 || !camera || !camera->gameObject()->CompareTag("MainCamera"))
        return;
    // The ids stay the same for the whole run, so the names are looked up only once.
    static const int blurTex = Shader::PropertyToID("_BlurTex");
    static const int temp1 = Shader::PropertyToID("Temp1");
    static const int sourceTex = Shader::PropertyToID("_SourceTex");
    static const int loopId = Shader::PropertyToID("_Loop");
    static const int xId = Shader::PropertyToID("_X");
    static const int yId = Shader::PropertyToID("_Y");
    static const int blurId = Shader::PropertyToID("_Blur");
    static const int intensityId = Shader::PropertyToID("_Intensity");
    static const int reduceId = Shader::PropertyToID("_ReduceRange");
    static const int aId = Shader::PropertyToID("_a");
    static const int bId = Shader::PropertyToID("_b");
    static const int xCenterId = Shader::PropertyToID("_XCenter");
    static const int yCenterId = Shader::PropertyToID("_YCenter");

    const engine::RenderTextureDescriptor& target = renderingData.cameraData.cameraTargetDescriptor;
    // A downsample of 0 or less counts as 1, and neither side drops below one pixel. A 1920 by
    // 1080 target with downsample 2 gives 960 by 540.
    const int divisor = std::max(downsample, 1);
    ssW = std::max(target.width / divisor, 1);
    ssH = std::max(target.height / divisor, 1);

    engine::CommandBuffer* cmd = engine::CommandBufferPool::Get(name);
    cmd->GetTemporaryRT(temp1, ssW, ssH, 0, engine::FilterMode::Bilinear, engine::RenderTextureFormat::ARGB32);
    cmd->GetTemporaryRT(blurTex, target);
    cmd->GetTemporaryRT(sourceTex, target);
    BlurTex = blurTex;
    Temp1 = temp1;
    Temp2 = sourceTex;
    // Globals are recorded ahead of the blits because commands run in recorded order and both
    // shader passes must see these values.
    cmd->SetGlobalFloat(loopId, static_cast<float>(loop));
    cmd->SetGlobalFloat(xId, x);
    cmd->SetGlobalFloat(yId, y);
    cmd->SetGlobalFloat(blurId, blur);
    cmd->SetGlobalFloat(reduceId, reduce);
    cmd->SetGlobalFloat(aId, _a);
    cmd->SetGlobalFloat(bId, _b);
    cmd->SetGlobalFloat(xCenterId, xCenter);
    cmd->SetGlobalFloat(yCenterId, yCenter);
    cmd->SetGlobalFloat(intensityId, intensity);
    cmd->Blit(Source, Temp1);
    // The final blit writes to Source, so the shader needs this separate copy to read the original
    // image from.
    cmd->Blit(Source, Temp2);
    // BlurTex has the full target size, so this blit also scales the reduced image back up.
    cmd->Blit(Temp1, BlurTex, mymat.get(), 0);
    cmd->Blit(BlurTex, Source, mymat.get(), 1);
    // Released in the same buffer, after the last blit that uses them.
    cmd->ReleaseTemporaryRT(blurTex);
    cmd->ReleaseTemporaryRT(temp1);
    cmd->ReleaseTemporaryRT(sourceTex);
    context.ExecuteCommandBuffer(*cmd);
    // The buffer goes back to the pool only after the context has been given its commands.
    engine::CommandBufferPool::Release(cmd);
}
