#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/graphics/UIDrawItem.h"

namespace engine {

// Draws the canvases' items in their drawing order: camera canvases inside their camera's frame (before its
// post-processing), overlay canvases on the finished picture in screen pixels.
class CanvasDrawing {
public:
    // The items of the last canvas update drawn by `camera` into its target; `pixelScale` turns screen pixels
    // (where masks clip) into the target's (below 1 with a render scale).
    static void Draw(RenderBackend& backend, const Camera* camera, const ShaderGlobals& cameraGlobals,
                     float pixelScaleX, float pixelScaleY);
    static void DrawOverlays(RenderBackend& backend, int surfaceWidth, int surfaceHeight);
};

}  // namespace engine
