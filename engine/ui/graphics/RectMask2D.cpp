/*
 * Turns a rect transform into a pointer test and a screen-space clip rectangle. Both tolerate a
 * null transform: the test then lets the pointer through, and the rectangle comes back
 * default-built.
 */
#include "engine/ui/graphics/RectMask2D.h"

#include <algorithm>

#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

Rect RectMask2D::ScreenRect(const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    // Starting inverted lets the first corner set both bounds, so a turned rect yields its
    // axis-aligned box.
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& corner : rt->GetWorldCorners()) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
