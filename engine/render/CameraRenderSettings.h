#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/math/Color.h"

namespace engine {

enum class CameraClearFlags { Sky, SolidColor, DepthOnly, Nothing };
enum class AntialiasingMode { None, FXAA, SMAA };
enum class AntialiasingQuality { Low, Medium, High };

// The pipeline's settings of the camera on the same object. A camera without one clears to the sky, draws
// to the screen and has post-processing off.
class CameraRenderSettings : public Component {
public:
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool renderPostProcessing = false;
    AntialiasingMode antialiasing = AntialiasingMode::None;
    AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
    // The camera also draws its opaques' depth into "_CameraDepthTexture", for its final-image hooks.
    bool depthTexture = false;
    // Empty (or gone) draws to the screen.
    Ref<RenderTexture> targetTexture;
};

}  // namespace engine
