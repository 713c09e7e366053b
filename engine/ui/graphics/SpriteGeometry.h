#pragma once

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// What the image meshes read of a sprite. Our sprites are whole rectangles of their texture (no tight
// packing, no transparent padding trimmed away), so padding is zero and the sprite's own mesh is its rect.
class SpriteGeometry {
public:
    // (x min, y min, x max, y max) in texture coordinates: the whole sprite, and inside its border.
    static Vector4 OuterUV(const Sprite& sprite);
    static Vector4 InnerUV(const Sprite& sprite);
    // Transparent pixels trimmed off each side (left, bottom, right, top): none.
    static Vector4 Padding(const Sprite& sprite);
    // The border's total width and height in pixels.
    static Vector2 MinSize(const Sprite& sprite);
    static bool HasBorder(const Sprite& sprite);
    // Whether the sprite shares its texture area with others in a way that forbids texture repeat: never.
    static bool Packed(const Sprite& sprite);
    // The size in scene units (pixels over pixels per unit).
    static Vector2 BoundsSize(const Sprite& sprite);

    struct Mesh {
        std::vector<Vector2> vertices;  // scene units, relative to the sprite's pivot
        std::vector<Vector2> uv;
        std::vector<int> triangles;
    };
    static Mesh SpriteMesh(const Sprite& sprite);
};

}  // namespace engine
