#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

// Between screen pixels and rects. A null camera means screen space overlay, where world units are pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // Where the ray through the screen point meets the rect's plane; false when it runs parallel to it or
    // meets it behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

    // A point of the transform's local space moved onto the nearest whole screen pixel of the canvas.
    static Vector2 PixelAdjustPoint(Vector2 point, const Transform& transform, const Canvas& canvas);
    // The rect with its corners on whole screen pixels.
    static Rect PixelAdjustRect(const RectTransform& rect, const Canvas& canvas);
};

}  // namespace engine
