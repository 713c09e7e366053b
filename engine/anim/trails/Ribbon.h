#pragma once

#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// One point of a strip drawn through a trail: `width` wide across the unit vector `side`.
struct RibbonPoint {
    Vector3 position;
    Vector3 side;
    float width = 1.0f;
    Color color = Color::white();
};

// Appends a strip through `points` (two or more) to the mesh, its u running 0..1 from the first to the last.
void AppendRibbon(Mesh& mesh, const std::vector<RibbonPoint>& points);

// The unit vector across a strip at point i of `positions`, square to the strip's direction there and to
// `facing` (toward the camera, or the surface normal of a flat strip).
Vector3 RibbonSide(const std::vector<Vector3>& positions, std::size_t i, Vector3 facing);

// The box around the points, each grown by half its width.
Bounds RibbonBounds(const std::vector<Vector3>& positions, const std::vector<float>& widths, Vector3 fallback);

}  // namespace engine
