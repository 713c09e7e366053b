/*
 * Converts a sprite's pixel rect, border and pivot into the texture coordinates, sizes and quad
 * that image meshes need. The functions keep no state and compute from the sprite at each call.
 * SpriteMesh joins BoundsSize for positions with OuterUV for coordinates.
 */
#include "engine/ui/graphics/SpriteGeometry.h"

namespace engine {
namespace {

Vector2 TextureSize(const Sprite& sprite) {
    const Texture2D* texture = sprite.texture();
    // A 1 by 1 size keeps the UV divisions finite when there is no usable texture.
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

}  // namespace

Vector4 SpriteGeometry::OuterUV(const Sprite& sprite) {
    const Vector2 size = TextureSize(sprite);
    const Rect& r = sprite.rect;
    return {r.xMin() / size.x, r.yMin() / size.y, r.xMax() / size.x, r.yMax() / size.y};
}

Vector4 SpriteGeometry::InnerUV(const Sprite& sprite) {
    const Vector2 size = TextureSize(sprite);
    const Rect& r = sprite.rect;
    const Vector4& b = sprite.border;
    // Border x, y, z, w are left, bottom, right, top, so the last two are subtracted from the far
    // edges.
    return {(r.xMin() + b.x) / size.x, (r.yMin() + b.y) / size.y, (r.xMax() - b.z) / size.x,
            (r.yMax() - b.w) / size.y};
}

Vector4 SpriteGeometry::Padding(const Sprite&) { return Vector4::zero(); }

Vector2 SpriteGeometry::MinSize(const Sprite& sprite) {
    return {sprite.border.x + sprite.border.z, sprite.border.y + sprite.border.w};
}

bool SpriteGeometry::HasBorder(const Sprite& sprite) { return sprite.border.sqrMagnitude() > 0.0f; }

bool SpriteGeometry::Packed(const Sprite&) { return false; }

Vector2 SpriteGeometry::BoundsSize(const Sprite& sprite) {
    // 200 pixels at 100 per unit measure 2; a zero or negative setting falls back to 100.
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    return sprite.rect.size() / ppu;
}

SpriteGeometry::Mesh SpriteGeometry::SpriteMesh(const Sprite& sprite) {
    const Vector2 size = BoundsSize(sprite);
    // A size of (2, 1) with pivot (0.5, 0.5) runs from (-1, -0.5) to (1, 0.5).
    const Vector2 min = -Vector2::Scale(size, sprite.pivot);
    const Vector2 max = min + size;
    const Vector4 uv = OuterUV(sprite);
    Mesh mesh;
    mesh.vertices = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    mesh.uv = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    return mesh;
}

}  // namespace engine
