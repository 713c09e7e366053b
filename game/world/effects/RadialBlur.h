#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderPassEvent.h"
#include "game/world/RendererFeature.h"
#include "game/world/effects/CustomRenderPass.h"

// The race's speed blur, edited on the renderer asset.
struct MyPassSetting {
    std::string PassName = "径向模糊";
    // Pass 0 blurs the reduced copy, pass 1 lays it over the camera image.
    std::shared_ptr<engine::Material> RadialBlurMat;
    float x = 0.5f;
    float y = 0.5f;
    int loop = 5;
    float blur = 3.0f;
    // Divisor of the camera size for the blurred copy; at least 1.
    int downsample = 2;
    float intensity = 0.5f;
    float reduce = 0.3f;
    float _a = 0.8f;
    float _b = 0.6f;
    float xCenter = 0;
    float yCenter = 0;
    engine::RenderPassEvent passEvent = engine::RenderPassEvent::AfterRenderingTransparents;
};

// Blurs the main camera's image toward its centre by `mySetting.intensity`, which the race drives from speed.
class RadialBlur : public RendererFeature {
public:
    ~RadialBlur() override;  // out of line, so whoever uses the type links its content registration

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;

    MyPassSetting mySetting;
    std::unique_ptr<CustomRenderPass> m_ScriptablePass;
};
