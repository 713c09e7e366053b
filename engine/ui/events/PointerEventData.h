#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/graphics/Canvas.h"

namespace engine {

class Camera;
class Graphic;

// What a pointer hit: the object of the topmost graphic under it, with that graphic's place in the draw order.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    const Camera* camera = nullptr;  // null for overlay canvases
    Vector2 screenPosition;
    Vector3 worldPosition;
    Canvas::SortKey sortKey;
    int depth = -1;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// One finger (or the mouse as finger 0) as the event system follows it from press to release.
class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the last frame
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<GameObject> pointerEnter;     // the hit object the pointer is over
    Ref<GameObject> pointerPress;     // the handler of the press, which gets the release
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerClick;     // the click handler found at the press
    Ref<GameObject> pointerDrag;      // the drag handler found at the press

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;

    const Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    const Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }

    // A handler marks the event as dealt with.
    void Use() { used_ = true; }
    bool used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine
