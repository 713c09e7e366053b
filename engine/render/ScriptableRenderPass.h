#pragma once

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPassEvent.h"
#include "engine/render/RenderingData.h"
#include "engine/render/ScriptableRenderContext.h"

namespace engine {

// A custom pass a renderer feature queues for one camera's frame. Configure runs first (with a buffer the
// pipeline executes right after), then Execute at the pass's event, then FrameCleanup.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    virtual void Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*cameraTargetDescriptor*/) {}
    virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;
    virtual void FrameCleanup(CommandBuffer& /*cmd*/) {}
};

}  // namespace engine
