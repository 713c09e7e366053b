#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderImageHook.h"
#include "engine/render/Shader.h"

// A coloured wave spreading over the world from a centre, drawn into its camera's finished image. The world
// position of each pixel comes from the scene depth through the main camera's view-projection at start.
class WaveDiffusion_Postprocessing : public engine::Component, public engine::RenderImageHook {
public:
    const engine::Shader* waveDiffusionShader = nullptr;
    engine::Vector4 waveCenter{0, 0, 0, 0};
    engine::Color waveColor = engine::Color::red();
    float waveSpeed = 1;
    float waveInterval = 5;
    float wavePower = 10;
    float waveColorPower = 10;
    std::shared_ptr<engine::Material> waveDiffusionMat;

    void Start() override;
    // Every pass of the shader, from the source image into the destination.
    void OnRenderImage(engine::CommandBuffer& cmd, engine::RenderTargetIdentifier source,
                       engine::RenderTargetIdentifier destination) override;
};
