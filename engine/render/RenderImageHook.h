#pragma once

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTargetIdentifier.h"

namespace engine {

// Mixed in beside Component by components on a camera that rework its final image: once the camera has
// drawn everything (post-processing included), each enabled one records into `cmd` how `source` becomes
// `destination` (what it leaves undrawn there is undefined), in the order the components were added. With the
// camera's CameraRenderSettings::depthTexture on, "_CameraDepthTexture" holds the opaques' depth (0 near
// .. 1 far plane, 1 where nothing is).
class RenderImageHook {
public:
    virtual void OnRenderImage(CommandBuffer& cmd, RenderTargetIdentifier source, RenderTargetIdentifier destination) = 0;

protected:
    ~RenderImageHook() = default;
};

}  // namespace engine
