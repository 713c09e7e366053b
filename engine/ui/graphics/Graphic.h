#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/graphics/UIDrawItem.h"
#include "engine/ui/graphics/UIMesh.h"
#include "engine/ui/graphics/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;

// Something the canvas draws: a mesh in the rect of its object, tinted by `color`. After a canvas update, the
// first read of the draw list or of a mesh rebuilds the mesh of each graphic the update drew (the graphic's
// fill step, then the mesh modifiers of its object) when anything AppendMeshInputs lists changed since it was
// last built, and every update while its object has an enabled mesh modifier; so changing a field shows from
// the next update on, and a frame nobody draws builds nothing. Rebuild does it at once.
//
// The renderer draws mesh() with mainTexture() (white when null) and `material` (the default UI material when
// null), multiplying the vertex colours by drawColor().
class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    // The renderer's material for this graphic, or null.
    Ref<Object> material;
    // Whether pointer hits land on it (and stop there).
    bool raycastTarget = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual Texture* mainTexture() const { return nullptr; }
    // The nearest enabled canvas on or above the object.
    Canvas* canvas() const;

    // Rebuild at once rather than at the next canvas update, for code that reads the mesh in the same frame.
    void SetAllDirty() { Rebuild(); }
    void SetVerticesDirty() { Rebuild(); }
    void SetMaterialDirty() { Rebuild(); }
    void Rebuild();
    const UIMesh& mesh() const;

    // The tint that cross-fades animate, white at rest; the renderer multiplies it in.
    Color canvasRendererColor() const { return rendererColor_; }
    // The renderer's multiplier: the cross-fade tint with the canvas groups' alpha.
    Color drawColor() const;
    // To `targetColor` over `duration` seconds (at once when 0), on real time when ignoreTimeScale; channels
    // left out keep their value. A new fade replaces the running one.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The rect the mesh fills: the rect, on whole screen pixels when the canvas is pixel perfect.
    Rect GetPixelAdjustedRect() const;
    Vector2 PixelAdjustPoint(Vector2 point) const;

    // True when a pointer at the screen point lands on this graphic: inside its rect, and no raycast filter
    // (a canvas group that does not block) on the way up to its canvas lets it through.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Draw order among the graphics of its sorting canvas, from the last canvas update; -1 when not drawn.
    int depth() const;
    // The canvas whose sorting it drew with at the last update.
    Canvas* drawCanvas() const;

    // What the renderer draws for it: its mesh with its texture (graphics with more textures add more items).
    // Overrides call the base first, which builds what the last canvas update left to build.
    virtual void AppendDrawItems(std::vector<UIDrawItem>& items) const;

    // Every enabled graphic, in the order they were enabled.
    static std::vector<Graphic*> allGraphics();
    // The same list in place, for a walk by index: entries may read empty.
    static const std::vector<Ref<Graphic>>& enabledGraphics();

protected:
    // Fills the mesh; the plain graphic is one quad over its rect.
    virtual void OnPopulateMesh(VertexHelper& vertexHelper);
    // Adds what OnPopulateMesh reads: the rect, the canvas's scale and pixel snapping, `color`. A graphic that
    // fills its mesh from more calls the base and adds its own; anything left out shows stale.
    virtual void AppendMeshInputs(MeshInputs& inputs) const;
    // rectTransform()->rect(), or an empty rect without one, looked up again only after a change of the rects
    // or the hierarchy.
    Rect CachedRect() const { return CurrentPlacement().rect; }
    // For a fill step that changed what other graphics are built from (glyphs added to a shared atlas move
    // its size): the canvas update then looks again at the graphics it already passed.
    static void SharedInputsChanged();

private:
    friend class Canvas;

    // The canvas update's rebuild: skipped when the inputs match the last update's and no modifier is involved.
    void UpdateMesh();
    bool HasEnabledModifier() const;
    // Whether SharedInputsChanged was called since the last take.
    static bool TakeSharedInputsChanged();

    // What every canvas update reads and writes comes first, together: a screen of thousands of unchanged
    // graphics is checked from as few cache lines of each as can be.
    MeshInputs builtFrom_;
    // The rect, and the rect and canvas part of the inputs, good while the stamps they were worked out at
    // hold: most frames look at no rect or canvas for them.
    struct Placement {
        Rect rect;
        MeshInputs inputs;
        std::uint64_t rects = 0;  // never a stamp: not worked out yet
        std::uint64_t hierarchy = 0;
        std::uint64_t canvases = 0;
        std::uint64_t settings = 0;
    };
    const Placement& CurrentPlacement() const;
    mutable Placement placement_;
    // HasEnabledModifier as of the components' state stamp it was found at.
    mutable std::uint64_t modifierStamp_ = 0;
    mutable bool hasModifier_ = false;
    // The last rebuild ran a modifier, whose own fields nothing here tracks.
    bool modified_ = false;
    int depth_ = -1;
    // The draw order that reached it last: depth and draw canvas hold while that one is the latest.
    std::uint64_t drawnIn_ = 0;
    Ref<Canvas> drawCanvas_;
    UIMesh mesh_;
    Color rendererColor_ = Color::white();
    Tween fade_;
    // canvas() as last looked up, good while no canvas was enabled or disabled and no transform changed parent
    // since: a graphic asks for it several times an update, and each answer would walk up the tree.
    mutable Canvas* cachedCanvas_ = nullptr;
    mutable std::uint64_t cachedCanvasStamp_ = 0;
    mutable std::uint64_t cachedHierarchyStamp_ = 0;
};

}  // namespace engine
