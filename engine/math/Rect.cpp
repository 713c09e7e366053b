/*
 * Tests points and rectangles against each other and maps between points and 0..1 fractions of a
 * rectangle, working from its min and max edges. With allowInverse the tests reorder swapped edges
 * first.
 */
#include "engine/math/Rect.h"

namespace engine {

namespace {

// The same area with non-negative width and height.
Rect Ordered(const Rect& r) {
    return Rect::MinMaxRect(Mathf::Min(r.xMin(), r.xMax()), Mathf::Min(r.yMin(), r.yMax()),
                            Mathf::Max(r.xMin(), r.xMax()), Mathf::Max(r.yMin(), r.yMax()));
}

}  // namespace

bool Rect::Contains(Vector2 point, bool allowInverse) const {
    const Rect r = allowInverse ? Ordered(*this) : *this;
    // The max edges are excluded, so a point on a shared border belongs to one neighbour.
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    const Rect a = allowInverse ? Ordered(*this) : *this;
    const Rect b = allowInverse ? Ordered(other) : other;
    // Touching is not overlapping: spans 0..2 and 2..4 fail.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalizedCoordinates) {
    return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalizedCoordinates.x),
            Mathf::Lerp(rect.yMin(), rect.yMax(), normalizedCoordinates.y)};
}

// Points outside clamp to 0 or 1, and an axis of zero size gives 0.
Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
    return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x),
            Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
}

}  // namespace engine
