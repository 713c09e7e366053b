/*
 * Scrolls an image by adding a growing offset to its UVs. Update moves the offset and marks the
 * vertices dirty, so that the mesh is built again through OnPopulateMesh, where the offset is
 * applied.
 */
#include "game/ui/UVImage.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/UIVertex.h"
#include "engine/ui/graphics/VertexHelper.h"

void UVImage::Update() {
    if (!IsScrolling()) return;
    // With uSpeed 0.5, a frame of 0.02 s adds 0.01 to curU.
    curU += engine::Time::deltaTime() * uSpeed;
    curV += engine::Time::deltaTime() * vSpeed;
    SetVerticesDirty();
}

void UVImage::OnPopulateMesh(engine::VertexHelper& vh) {
    engine::Sprite* active = activeSprite();
    if (!active || !IsScrolling()) {
        Image::OnPopulateMesh(vh);
        return;
    }
    // The moved UVs only scroll over a texture that repeats.
    if (engine::Texture2D* texture = active->texture()) texture->wrapMode = engine::TextureWrapMode::Repeat;
    if (type == Type::Tiled) {
        GenerateTiledSprite(vh, {curU, curV});
        return;
    }
    GenerateSimpleSprite(vh, preserveAspect);
    engine::UIVertex vertex;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        // The helper fills a copy, so the shifted vertex must be written back.
        vh.PopulateUIVertex(vertex, i);
        vertex.uv0.x += curU;
        vertex.uv0.y += curV;
        vh.SetUIVertex(vertex, i);
    }
}
