#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned 2D rectangle from its corner (x, y) and size; y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Min edges inside, max edges outside. With allowInverse a negative width or height counts as flipped.
    bool Contains(Vector2 point, bool allowInverse = false) const;
    // Touching edges do not overlap.
    bool Overlaps(const Rect& other, bool allowInverse = false) const;

    // (0, 0) is the min corner and (1, 1) the max corner; both clamp to the rectangle.
    static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalizedCoordinates);
    static Vector2 PointToNormalized(const Rect& rect, Vector2 point);

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
