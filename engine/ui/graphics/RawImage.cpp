/*
 * Stretches one texture over the graphic's rect as a single quad, with uvRect choosing the part
 * shown. uvRect drives both the native size and the mesh's texture coordinates, so it also joins
 * the mesh inputs.
 */
#include "engine/ui/graphics/RawImage.h"

#include <cmath>

#include "engine/ui/layout/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
    const Texture* t = texture.get();
    RectTransform* rt = rectTransform();
    if (!t || !rt) return;
    // Bringing the anchors together makes the size delta the whole size. A 256 pixel wide texture
    // with uvRect.width 0.5 gives 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({std::round(t->width() * uvRect.width), std::round(t->height() * uvRect.height)});
    SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c(color);
    vh.Clear();
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(uvRect.xMin(), uvRect.yMin()));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(uvRect.xMin(), uvRect.yMax()));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(uvRect.xMax(), uvRect.yMax()));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(uvRect.xMax(), uvRect.yMin()));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void RawImage::AppendMeshInputs(MeshInputs& inputs) const {
    Graphic::AppendMeshInputs(inputs);
    inputs.Add(uvRect);
}

}  // namespace engine
