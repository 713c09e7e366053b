/*
 * Each call of AddRenderPasses queues one radial blur pass, built from mySetting on first need and
 * then reused with the current colour target and settings.
 */
#include "game/world/effects/RadialBlur.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"

RadialBlur::~RadialBlur() = default;

void RadialBlur::Create() {
    m_ScriptablePass = std::make_unique<CustomRenderPass>();
    CustomRenderPass& pass = *m_ScriptablePass;
    pass.renderPassEvent = mySetting.passEvent;
    pass.blur = mySetting.blur;
    pass.x = mySetting.x;
    pass.y = mySetting.y;
    pass.intensity = mySetting.intensity;
    pass.loop = mySetting.loop;
    pass.mymat = mySetting.RadialBlurMat;
    pass.name = mySetting.PassName;
    pass.downsample = mySetting.downsample;
}

void RadialBlur::AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData&) {
    // Without the material nothing is queued, so this feature leaves the image unblurred and logs
    // the error again on every call.
    if (!mySetting.RadialBlurMat) {
        engine::Log::Error("径向模糊材质球丢失！");
        return;
    }
    if (!m_ScriptablePass) Create();
    m_ScriptablePass->SetUpMyPass(renderer.cameraColorTarget(), mySetting);
    renderer.EnqueuePass(m_ScriptablePass.get());
}
