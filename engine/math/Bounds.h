#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box. Note the constructor takes the full size, as content and colliders give it.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Grows to include the point or the box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size by amount along each axis.
    void Expand(float amount);
    void Expand(Vector3 amount);

    // Faces included.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(Vector3 point) const;
    // 0 inside.
    float SqrDistance(Vector3 point) const;

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace engine
