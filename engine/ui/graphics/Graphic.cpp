/*
 * Builds a mesh for a UI element, decides when it must be built again, and packs it into draw
 * items with its tint and clip. An update gathers the inputs the mesh depends on and compares them
 * with those of the last build; only a difference or a mesh modifier leads to a rebuild. Lookups
 * of the canvas, the rect and the modifiers are cached against global change stamps, so each cache
 * holds only while its stamps stand still. Cross-fades and group alpha stay out of the mesh and
 * are applied as a multiplier when drawing.
 */
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentCast.h"
#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/ICanvasRaycastFilter.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/IMeshModifier.h"
#include "engine/ui/graphics/RectMask2D.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/RectTransformUtility.h"

namespace engine {
namespace {

using Enabled = detail::EnabledList<Graphic>;

// One flag for all graphics: any fill step may raise it, and taking it lowers it again.
bool sharedInputsChanged = false;

}  // namespace

void Graphic::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    // Joins the list before building. Rebuild does not record the inputs, so the next update still
    // compares against its own last build.
    Enabled::Add(this);
    Rebuild();
}

void Graphic::OnDisable() {
    Enabled::Remove(this);
    // The latest draw order may still be the one that reached this graphic, so without the reset
    // depth() would go on giving its old place until a new order is given out.
    depth_ = -1;
}

const std::vector<Ref<Graphic>>& Graphic::enabledGraphics() { return Enabled::Items(); }

std::vector<Graphic*> Graphic::allGraphics() {
    std::vector<Graphic*> graphics;
    // Entries of the list can be empty, so they are filtered out here; the result is a copy that
    // stays put when graphics are enabled or disabled during a walk.
    for (const Ref<Graphic>& g : Enabled::Items()) {
        if (g) graphics.push_back(g.get());
    }
    return graphics;
}

// A depth counts only for the order that gave it: one stored in order 7 reads as -1 once order 8
// is out, unless order 8 reached this graphic too. Nothing has to be reset on the graphics an
// order skips.
int Graphic::depth() const { return drawnIn_ == Canvas::orderSerial() ? depth_ : -1; }

Canvas* Graphic::drawCanvas() const { return drawnIn_ == Canvas::orderSerial() ? drawCanvas_.get() : nullptr; }

// Walks the component lists in place when it has to look again.
Canvas* Graphic::canvas() const {
    const std::uint64_t stamp = Transform::hierarchyStamp();
    // Both stamps must match before the raw pointer is used, since a disabled canvas or a new
    // parent can make it wrong. A null result is cached as well, which spares graphics without a
    // canvas the walk.
    if (cachedCanvasStamp_ == Canvas::enableStamp() && cachedHierarchyStamp_ == stamp) return cachedCanvas_;
    cachedCanvas_ = nullptr;
    for (const Transform* t = transform(); t && !cachedCanvas_; t = t->parent()) {
        for (Component* component : t->gameObject()->components()) {
            auto* c = ComponentCast<Canvas>(component);
            if (c && c->isActiveAndEnabled()) {
                cachedCanvas_ = c;
                break;
            }
        }
    }
    cachedCanvasStamp_ = Canvas::enableStamp();
    cachedHierarchyStamp_ = stamp;
    return cachedCanvas_;
}

void Graphic::Rebuild() {
    // One helper serves the rebuilds and keeps its storage; a rebuild started inside another gets its own.
    static VertexHelper shared;
    static bool sharedInUse = false;
    VertexHelper own;
    VertexHelper& vh = sharedInUse ? own : shared;
    // Takes its value before the flag is set below, so only the outermost rebuild holds the shared
    // helper and gives it back, on every way out. A nested one gets false and leaves the flag
    // alone.
    struct Release {
        bool held;
        ~Release() {
            if (held) sharedInUse = false;
        }
    } release{!sharedInUse};
    sharedInUse = true;
    vh.Clear();
    const RectTransform* rt = rectTransform();
    // A negative width or height skips the fill step and leaves the helper empty, while a zero
    // size is still filled. The modifiers run in either case.
    if (rt && rt->rect().width >= 0.0f && rt->rect().height >= 0.0f) OnPopulateMesh(vh);
    modified_ = false;
    // By index, as a modifier may add components.
    const std::vector<Component*>& components = gameObject()->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        IMeshModifier* modifier = ComponentCast<IMeshModifier>(components[i]);
        if (modifier && components[i]->isActiveAndEnabled()) {
            modifier->ModifyMesh(vh);
            modified_ = true;
        }
    }
    vh.FillMesh(mesh_);
}

bool Graphic::HasEnabledModifier() const {
    // Modifiers come, go and switch only with the components' states.
    const std::uint64_t stamp = Component::stateStamp();
    // The stamp is read before the walk, and the answer, yes or no, stands until some component's
    // state changes.
    if (modifierStamp_ == stamp) return hasModifier_;
    hasModifier_ = false;
    for (Component* component : gameObject()->components()) {
        if (ComponentCast<IMeshModifier>(component) && component->isActiveAndEnabled()) hasModifier_ = true;
    }
    modifierStamp_ = stamp;
    return hasModifier_;
}

void Graphic::UpdateMesh() {
    // The inputs are read before the rebuild, so what the rebuild itself changes (glyphs added to the font
    // atlas) shows as a change when the update looks again.
    MeshInputs current;
    AppendMeshInputs(current);
    // modified_ forces one more build after the last modifier is switched off or removed; the
    // inputs could be equal then, and its effect would stay in the mesh.
    if (current == builtFrom_ && !modified_ && !HasEnabledModifier()) return;
    // Faded out to nothing (a hidden group's blinking arrows), its mesh shows nowhere: it is built once it
    // shows again, as its inputs still differ then. A material of its own may not blend by alpha.
    if (!material && drawColor().a <= 0.0f) return;
    builtFrom_ = current;
    Rebuild();
}

void Graphic::SharedInputsChanged() { sharedInputsChanged = true; }

bool Graphic::TakeSharedInputsChanged() { return std::exchange(sharedInputsChanged, false); }

// The colour is a plain field that no stamp covers, so it is added afresh on each call, after the
// cached placement part.
void Graphic::AppendMeshInputs(MeshInputs& inputs) const {
    inputs.Add(CurrentPlacement().inputs);
    inputs.Add(color);
}

const Graphic::Placement& Graphic::CurrentPlacement() const {
    Placement& p = placement_;
    // All four stamps have to match: rects, parents, enabled canvases and canvas settings can each
    // change the result without touching the others.
    if (p.rects == RectTransform::rectStamp() && p.hierarchy == Transform::hierarchyStamp() &&
        p.canvases == Canvas::enableStamp() && p.settings == Canvas::settingsStamp()) {
        return p;
    }
    p.inputs.Clear();
    const RectTransform* rt = rectTransform();
    p.rect = rt ? rt->rect() : Rect();
    p.inputs.Add(rt);
    if (rt) {
        p.inputs.Add(p.rect);
        p.inputs.Add(rt->pivot());
    }
    const Canvas* c = canvas();
    p.inputs.Add(c);
    if (c) {
        p.inputs.Add(c->effectiveRenderMode());
        p.inputs.Add(c->scaleFactor(), c->referencePixelsPerUnit);
        p.inputs.Add(c->pixelPerfect);
    }
    // Snapped corners follow the object's place on the screen, which no stamp here covers.
    if (c && c->pixelPerfect) {
        p.inputs.Add(GetPixelAdjustedRect());
        // Zero is never a stamp, so the next call works the placement out again instead of
        // trusting this one.
        p.rects = 0;
        return p;
    }
    p.rects = RectTransform::rectStamp();
    p.hierarchy = Transform::hierarchyStamp();
    p.canvases = Canvas::enableStamp();
    p.settings = Canvas::settingsStamp();
    return p;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c(color);
    vh.Clear();
    // Corners run from the minimum corner up, across and back down, with texture coordinates from
    // 0 to 1; the two triangles share the diagonal between corners 0 and 2.
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0), c, Vector2(0, 0));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0), c, Vector2(0, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0), c, Vector2(1, 1));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0), c, Vector2(1, 0));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

const UIMesh& Graphic::mesh() const {
    Canvas::BuildMeshes();
    return mesh_;
}

void Graphic::AppendDrawItems(std::vector<UIDrawItem>& items) const {
    // Has to come before the item is filled, so that mesh_ is up to date. The item gets the mesh's
    // address, not a copy, and so must not outlive the graphic.
    Canvas::BuildMeshes();
    const Canvas* c = drawCanvas();
    UIDrawItem item;
    item.graphic = this;
    item.mesh = &mesh_;
    item.texture = mainTexture();
    item.material = material.get();
    item.color = drawColor();
    item.localToWorld = transform()->localToWorldMatrix();
    item.canvas = c;
    item.camera = c ? c->eventCamera() : nullptr;
    // The clip is where every rect mask above overlaps.
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const RectMask2D* mask : t->gameObject()->GetComponents<RectMask2D>()) {
            if (!mask->isActiveAndEnabled()) continue;
            const Rect r = mask->ScreenRect(item.camera);
            if (!item.clipped) {
                item.clipRect = r;
                item.clipped = true;
            } else {
                // Takes the larger minimum and the smaller maximum on each axis: masks spanning x
                // 0 to 100 and 60 to 200 leave 60 to 100.
                item.clipRect = Rect::MinMaxRect(std::max(r.xMin(), item.clipRect.xMin()),
                                                 std::max(r.yMin(), item.clipRect.yMin()),
                                                 std::min(r.xMax(), item.clipRect.xMax()),
                                                 std::min(r.yMax(), item.clipRect.yMax()));
            }
        }
    }
    items.push_back(item);
}

Color Graphic::drawColor() const {
    Color c = rendererColor_;
    // Only alpha is scaled by the groups: a tint alpha of 0.5 under two groups of 0.5 each draws
    // at 0.125.
    c.a *= CanvasGroup::GroupAlpha(transform());
    return c;
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    const Color start = rendererColor_;
    Color target = targetColor;
    // Channels left out take their value from the current tint, so the fade runs over all four but
    // moves only the chosen ones.
    if (!useRGB) target = Color(start.r, start.g, start.b, targetColor.a);
    if (!useAlpha) target.a = start.a;
    // Comes before the immediate assignment too, or a running fade would overwrite the new tint on
    // its next step.
    fade_.Kill();
    if (duration <= 0.0f) {
        rendererColor_ = target;
        return;
    }
    fade_ = Tweens::To([this] { return rendererColor_; }, [this](Color c) { rendererColor_ = c; }, target, duration)
                .SetEase(Ease::Linear)
                .SetUpdate(ignoreTimeScale)
                .SetTarget(*this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a filler: with useRGB off, only the alpha of this colour is used.
    CrossFadeColor(Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Canvas* c = canvas();
    // Snapping needs a pixel perfect canvas in screen space with a scale other than zero;
    // otherwise the plain rect is used.
    if (!c || !c->pixelPerfect || c->effectiveRenderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f) {
        return rt->rect();
    }
    return RectTransformUtility::PixelAdjustRect(*rt, *c);
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect || c->effectiveRenderMode() == RenderMode::WorldSpace) return point;
    return RectTransformUtility::PixelAdjustPoint(point, *transform(), *c);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
    // Once a group ignores its parents, groups met later are skipped, but other kinds of filter
    // are still asked. That group itself is still tested, as the flag is checked before it is set.
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stopAtThisLevel = false;
        for (Component* component : t->gameObject()->components()) {
            if (auto* c = ComponentCast<Canvas>(component); c && c->enabled() && c->overrideSorting) {
                stopAtThisLevel = true;
            }
            auto* filter = ComponentCast<ICanvasRaycastFilter>(component);
            if (!filter || !component->enabled()) continue;
            if (auto* group = ComponentCast<CanvasGroup>(component)) {
                if (ignoreParentGroups) continue;
                ignoreParentGroups = group->ignoreParentGroups;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        // Checked after the whole component list, so filters on the object of the canvas that
        // overrides sorting still count, and those above it do not.
        if (stopAtThisLevel) break;
    }
    return true;
}

}  // namespace engine
