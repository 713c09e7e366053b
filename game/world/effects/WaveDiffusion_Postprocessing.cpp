/*
 * Start prepares the camera's depth texture and the wave material; OnRenderImage then draws each
 * image through that material. The inverse matrix is set once, while the wave's centre, colour and
 * strengths are sent again for every image, so changes to them show at once.
 */
#include "game/world/effects/WaveDiffusion_Postprocessing.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraRenderSettings.h"

void WaveDiffusion_Postprocessing::Start() {
    engine::Camera* main = engine::Camera::main();
    if (main) {
        auto* settings = main->GetComponent<engine::CameraRenderSettings>();
        // The settings component is added when the camera has none, because the depth texture is
        // switched on through it.
        if (!settings) settings = main->gameObject()->AddComponent<engine::CameraRenderSettings>();
        settings->depthTexture = true;
    }
    if (!waveDiffusionShader) return;
    waveDiffusionMat = std::make_shared<engine::Material>(waveDiffusionShader);
    // Once: the wave keeps the camera pose it started with.
    if (main)
        waveDiffusionMat->SetMatrix("_VPMatrix4x4_inverse",
                                    (main->projectionMatrix() * main->worldToCameraMatrix()).inverse());
}

void WaveDiffusion_Postprocessing::OnRenderImage(engine::CommandBuffer& cmd, engine::RenderTargetIdentifier source,
                                                 engine::RenderTargetIdentifier destination) {
    // Without a material, as when Start found no shader, the image still has to reach the
    // destination, so it is copied unchanged.
    if (!waveDiffusionMat) {
        cmd.Blit(source, destination);
        return;
    }
    waveDiffusionMat->SetVector("_WaveCenter", waveCenter);
    waveDiffusionMat->SetFloat("_WaveSpeed", waveSpeed);
    waveDiffusionMat->SetFloat("_WaveInterval", waveInterval);
    waveDiffusionMat->SetFloat("_WavePower", wavePower);
    waveDiffusionMat->SetFloat("_WaveColorPower", waveColorPower);
    waveDiffusionMat->SetColor("_WaveColor", waveColor);
    cmd.Blit(source, destination, waveDiffusionMat.get(), -1);
}
