#pragma once

#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;

struct CameraData {
    Camera* camera = nullptr;
    // The size and format of the camera's colour target (render scale applied).
    RenderTextureDescriptor cameraTargetDescriptor;
    bool postProcessEnabled = false;
    bool isHdrEnabled = false;
};

// What a custom pass gets to know about the camera being drawn.
struct RenderingData {
    CameraData cameraData;
};

}  // namespace engine
