#pragma once

#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace engine {

// A sprite in a rect, drawn four ways: simple (stretched), sliced (borders kept, centre stretched), tiled
// (borders kept, centre repeated at the sprite's size) or filled (a share cut off by fillAmount along a fill
// method from an origin). Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // The values of fillOrigin for each method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Ref<Sprite> sprite;
    // Drawn instead of `sprite` while set.
    Ref<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.0f;

    Sprite* activeSprite() const;
    bool hasBorder() const;
    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float pixelsPerUnit() const;
    float multipliedPixelsPerUnit() const { return pixelsPerUnit() * pixelsPerUnitMultiplier; }
    Texture* mainTexture() const override;

    // Sizes the rect to the sprite's pixels (anchors brought together); the mesh follows at the next canvas
    // update, and a screen that sets the size it has every frame costs nothing.
    void SetNativeSize();

    float minWidth() const override;
    float preferredWidth() const override;
    float minHeight() const override;
    float preferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void AppendMeshInputs(MeshInputs& inputs) const override;

    // The standard meshes, for graphics that start from them.
    void GenerateSimpleSprite(VertexHelper& vh, bool shouldPreserveAspect) const;
    void GenerateSlicedSprite(VertexHelper& vh) const;
    // innerUVShift moves the inner UV rectangle wherever it is used (scrolling tiles); the outer edges stay.
    void GenerateTiledSprite(VertexHelper& vh, Vector2 innerUVShift = {}) const;
    void GenerateFilledSprite(VertexHelper& vh, bool shouldPreserveAspect) const;

    // (x min, y min, x max, y max) the sprite covers in the rect, less padding, fitted when asked.
    Vector4 GetDrawingDimensions(bool shouldPreserveAspect) const;
    // Border scaled with a pixel-adjusted rect and squeezed to fit a rect smaller than it.
    Vector4 GetAdjustedBorders(Vector4 border, const Rect& adjustedRect) const;

    // A quad from min to max with UVs from uvMin to uvMax; triangles (0, 1, 2) and (2, 3, 0).
    static void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin,
                        Vector2 uvMax);
    static void AddQuad(VertexHelper& vh, const Vector3 (&positions)[4], Color32 color, const Vector3 (&uvs)[4]);
};

}  // namespace engine
