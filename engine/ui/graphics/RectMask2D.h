#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/ICanvasRaycastFilter.h"

namespace engine {

class Camera;

// Clips what lies below it to its rect: the draw items of the graphics under it carry the clip (the renderer
// scissors to it), and pointers outside the rect pass through them.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    // Its rect on the screen, in pixels: the bounds of its corners.
    Rect ScreenRect(const Camera* camera) const;
};

}  // namespace engine
