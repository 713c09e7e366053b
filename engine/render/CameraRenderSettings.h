#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class RenderTexture;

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
    // Not owned; null draws to the screen.
    RenderTexture* targetTexture = nullptr;
};

}  // namespace engine
