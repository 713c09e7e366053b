#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

class Canvas;

// Lets the event system hit the graphics of the canvas on its object (not those of nested canvases, which
// need a raycaster of their own). Hits are graphics that are raycast targets, drawn at the last canvas update
// and facing the viewer, under the point and let through by every canvas group above them.
class GraphicRaycaster : public UIBehaviour {
public:
    bool ignoreReversedGraphics = true;

    void OnEnable() override;
    void OnDisable() override;

    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
};

}  // namespace engine
