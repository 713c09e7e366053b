#pragma once

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// One frame over a backend: cameras by depth (sky, opaques, transparents, custom passes at their events,
// bloom), the screen image scaled up to the surface, then the canvases on top.
class RenderPipeline {
public:
    // The screen picture is drawn at the resolution (times the pipeline's render scale and the buffer scale).
    static void Render(RenderBackend& backend, int surfaceWidth, int surfaceHeight, int resolutionWidth,
                       int resolutionHeight);
    // Runs a command buffer now, outside any camera's frame: the camera target is the surface.
    static void Execute(RenderBackend& backend, const CommandBuffer& buffer, int surfaceWidth, int surfaceHeight);
    // Frees every pooled and temporary target and forgets global values (the backend is going away).
    static void Release(RenderBackend& backend);
};

}  // namespace engine
