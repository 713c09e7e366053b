#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderTargetIdentifier.h"
#include "engine/render/ScriptableRenderPass.h"

struct MyPassSetting;

// The radial blur's pass: a reduced copy of the camera image blurred toward the centre (shader pass 0), then
// laid back over the untouched image, readable as "_SourceTex" (pass 1). Records nothing at intensity 0 and
// for every camera but the one tagged "MainCamera".
class CustomRenderPass : public engine::ScriptableRenderPass {
public:
    void SetUpMyPass(engine::RenderTargetIdentifier source, const MyPassSetting& setting);
    void Execute(engine::ScriptableRenderContext& context, engine::RenderingData& renderingData) override;

    std::shared_ptr<engine::Material> mymat;
    std::string name;
    float x = 0.5f, y = 0.5f;
    int loop = 5;
    float intensity = 0.5f;
    float blur = 3.0f;
    int downsample = 2;
    float reduce = 0.3f;
    float _a = 0.8f, _b = 0.6f;
    float xCenter = 0, yCenter = 0;
    engine::RenderTargetIdentifier Source;
    engine::RenderTargetIdentifier BlurTex, Temp1, Temp2;
    int ssW = 0, ssH = 0;
};
