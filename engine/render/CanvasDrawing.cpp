/*
 * Turns the canvases' draw items into backend draw calls. A caller picks one camera's items with
 * ItemsOf and passes each to DrawItem, which builds a mesh, a material and a clip rectangle for
 * it. DrawOverlays does both steps itself for items without a camera, on target 0.
 */
#include "engine/render/CanvasDrawing.h"

#include <cmath>

#include "engine/math/Color32.h"
#include "engine/render/Graphics.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/text/FontAtlas.h"

namespace engine {
namespace {

const Material& DefaultUiMaterial() {
    static const Material material("UI");
    return material;
}

// Tints each vertex by the item's colour, channel by channel: 0.5 in both gives 0.25.
std::shared_ptr<Mesh> MeshOf(const UIDrawItem& item) {
    auto mesh = std::make_shared<Mesh>();
    const auto& vertices = item.mesh->vertices;
    mesh->vertices.reserve(vertices.size());
    mesh->uv.reserve(vertices.size());
    mesh->colors.reserve(vertices.size());
    for (const UIVertex& v : vertices) {
        mesh->vertices.push_back(v.position);
        mesh->uv.push_back({v.uv0.x, v.uv0.y});
        const Color c(v.color);
        mesh->colors.push_back({c.r * item.color.r, c.g * item.color.g, c.b * item.color.b, c.a * item.color.a});
    }
    mesh->triangles = item.mesh->indices;
    return mesh;
}

}  // namespace

std::vector<UIDrawItem> CanvasDrawing::ItemsOf(const Camera* camera) {
    std::vector<UIDrawItem> items = Canvas::DrawList();
    // Items with no indices are dropped too, so DrawItem can use the mesh without a null check.
    std::erase_if(items, [camera](const UIDrawItem& item) {
        return item.camera != camera || !item.mesh || item.mesh->indices.empty();
    });
    return items;
}

void CanvasDrawing::DrawItem(RenderBackend& backend, const UIDrawItem& item, const ShaderGlobals& globals,
                             float scaleX, float scaleY) {
    const auto* material = dynamic_cast<const Material*>(item.material);
    DrawCall call;
    call.mesh = MeshOf(item);
    // The mesh is rebuilt for this one draw, so it is streamed, not cached.
    call.dynamicMesh = true;
    call.model = item.localToWorld;
    call.material = material && material->shader() ? material : &DefaultUiMaterial();
    MaterialPropertyBlock block;
    if (item.texture) block.SetTexture("_MainTex", item.texture);
    // A font atlas holds only coverage, so the shader must be told to read it as alpha.
    block.SetFloat("_AlphaTexture", dynamic_cast<const FontAtlas*>(item.texture) ? 1.0f : 0.0f);
    // The block is a local, so the pointer holds only until this function returns.
    call.overrides = &block;
    if (item.clipped) {
        call.clipped = true;
        // Edges round outwards so no partly covered pixel is lost: x from 10 to 21 at scale 0.75
        // is 7.5 to 15.75, giving clipX 7 and width 9.
        call.clipX = static_cast<int>(std::floor(item.clipRect.x * scaleX));
        call.clipY = static_cast<int>(std::floor(item.clipRect.y * scaleY));
        call.clipWidth = static_cast<int>(std::ceil(item.clipRect.xMax() * scaleX)) - call.clipX;
        call.clipHeight = static_cast<int>(std::ceil(item.clipRect.yMax() * scaleY)) - call.clipY;
    }
    backend.Draw(call, globals);
    ++Graphics::MutableStats().drawCalls;
}


void CanvasDrawing::DrawOverlays(RenderBackend& backend, int surfaceWidth, int surfaceHeight) {
    ShaderGlobals overlay;
    // One unit is one pixel here, so clip rectangles need no scaling.
    overlay.projection = Matrix4x4::Ortho(0, static_cast<float>(surfaceWidth), 0, static_cast<float>(surfaceHeight),
                                          -10000.0f, 10000.0f);
    backend.SetTarget(0);
    for (const UIDrawItem& item : ItemsOf(nullptr)) DrawItem(backend, item, overlay, 1.0f, 1.0f);
}

}  // namespace engine
