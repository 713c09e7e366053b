/*
 * Turns a sprite's cached shape into a drawable mesh and computes the matching world box. Start
 * runs once per renderer; Build and WorldBounds then take the same sprite and flips, which must
 * agree for the box to enclose what is drawn. Nothing is kept between calls except the materials
 * shared by shader name.
 */
#include "engine/render/sprites/SpriteQuad.h"

#include <map>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/graphics/SpriteGeometry.h"

namespace engine {

bool SpriteQuad::Build(Renderer& renderer, const Sprite* sprite, bool flipX, bool flipY, Color color,
                       RenderMesh& out) {
    // Leaves `out` and the property block untouched.
    if (!sprite) return false;
    const SpriteGeometry::Mesh shape = SpriteGeometry::SpriteMesh(*sprite);
    auto mesh = std::make_shared<Mesh>();
    const float sx = flipX ? -1.0f : 1.0f;
    const float sy = flipY ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < shape.vertices.size(); ++i) {
        mesh->vertices.push_back({shape.vertices[i].x * sx, shape.vertices[i].y * sy, 0.0f});
        mesh->uv.push_back(shape.uv[i]);
    }
    mesh->normals.assign(mesh->vertices.size(), {0, 0, -1});
    mesh->colors.assign(mesh->vertices.size(), color);
    mesh->triangles = shape.triangles;
    out.mesh = std::move(mesh);
    out.dynamic = true;
    out.model = renderer.transform()->localToWorldMatrix();

    // Read, change, write back: properties already set on the renderer survive the new texture.
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetTexture("_MainTex", sprite->texture());
    renderer.SetPropertyBlock(block);
    return true;
}

Bounds SpriteQuad::WorldBounds(const Renderer& renderer, const Sprite* sprite, bool flipX, bool flipY) {
    const Transform& at = *renderer.transform();
    if (!sprite) return Bounds(at.position(), Vector3());
    // Mirroring about the pivot keeps the box's size and puts its centre on the other side.
    const Vector2 size = SpriteGeometry::BoundsSize(*sprite);
    // The pivot is a fraction of the size: size (2, 4) with pivot (0.25, 0.5) gives centre (0.5,
    // 0), and flipX makes it (-0.5, 0).
    Vector2 center = Vector2::Scale(size, Vector2(0.5f, 0.5f) - sprite->pivot);
    if (flipX) center.x = -center.x;
    if (flipY) center.y = -center.y;
    return TransformBounds(Bounds({center.x, center.y, 0.0f}, {size.x, size.y, 0.0f}), at.localToWorldMatrix());
}

void SpriteQuad::Start(Renderer& renderer, const char* shaderName) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    // A first request inserts a null entry, filled below; the map's reference keeps the material
    // alive after its renderers are gone.
    auto& shared = materials[shaderName];
    if (!shared) shared = std::make_shared<Material>(shaderName);
    renderer.SetSharedMaterial(shared);
    renderer.shadowCastingMode = ShadowCastingMode::Off;
    renderer.receiveShadows = false;
}

}  // namespace engine
