#include "engine/ui/layout/RectTransformUtility.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    Vector3 origin(screenPoint.x, screenPoint.y, -1.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (camera) {
        origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->nearClipPlane});
        const Vector3 far = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, camera->farClipPlane});
        direction = (far - origin).normalized();
    }
    const Vector3 normal = rect.rotation() * Vector3::back();
    const float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(rect.position() - origin, normal) / facing;
    if (camera && distance < 0.0f) return false;
    worldPoint = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.rect();
    // Edges included on both sides, so touching siblings leave no gap between them.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, const Transform& transform, const Canvas& canvas) {
    const Camera* camera = canvas.eventCamera();
    const Vector3 world = transform.TransformPoint({point.x, point.y, 0.0f});
    Vector2 screen = WorldToScreenPoint(camera, world);
    screen = {std::round(screen.x), std::round(screen.y)};
    const auto* rect = dynamic_cast<const RectTransform*>(&transform);
    Vector2 local = point;
    if (rect && ScreenPointToLocalPointInRectangle(*rect, screen, camera, local)) return local;
    return point;
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas& canvas) {
    const Rect r = rect.rect();
    const Vector2 min = PixelAdjustPoint(r.min(), rect, canvas);
    const Vector2 max = PixelAdjustPoint(r.max(), rect, canvas);
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
