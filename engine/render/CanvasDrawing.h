#pragma once

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/graphics/UIDrawItem.h"

namespace engine {

// Draws the canvases' items in their drawing order: camera canvases inside their camera's frame (before its
// post-processing), overlay canvases on the finished picture in screen pixels.
class CanvasDrawing {
public:
    // What the last canvas update drew that `camera` draws (null: the overlay canvases), in drawing order.
    static std::vector<UIDrawItem> ItemsOf(const Camera* camera);
    // One item into the current target; `pixelScale` turns screen pixels (where masks clip) into the target's
    // (below 1 with a render scale).
    static void DrawItem(RenderBackend& backend, const UIDrawItem& item, const ShaderGlobals& cameraGlobals,
                         float pixelScaleX, float pixelScaleY);
    static void DrawOverlays(RenderBackend& backend, int surfaceWidth, int surfaceHeight);
};

}  // namespace engine
