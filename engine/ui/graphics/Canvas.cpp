#include "engine/ui/graphics/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/MeshInputs.h"
#include "engine/ui/graphics/SortingLayer.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine {
namespace {

struct CanvasRegistry {
    std::vector<Ref<Canvas>> enabled;
    int nextSequence = 0;
    // What the canvases' layout roots and draw orders were found from, and what the rects were last placed from.
    MeshInputs structure;
    MeshInputs placement;
    MeshInputs settings;
    // The graphics the last update drew, in its order, while their meshes wait to be built: nothing reads
    // them when the renderer draws nothing.
    std::vector<Graphic*> unbuilt;
    std::uint64_t unbuiltUpdate = 0;  // the update they were drawn in; 0 once built
    std::uint64_t unbuiltStates = 0;
};

// Not reset with the registry: caches made before a reset must not match after it.
std::uint64_t canvasEnableStamp = 1;
std::uint64_t canvasUpdates = 1;
std::uint64_t canvasOrders = 1;
std::uint64_t canvasSettings = 1;

CanvasRegistry& Registry() {
    static CanvasRegistry registry;
    return registry;
}

const bool registered = [] {
    // Before the renderer's own hooks of the phase, which draw what this built.
    Runtime::AddHook(FramePhase::Render, [] { Canvas::ForceUpdateCanvases(); }, -100);
    Runtime::OnReset([] { Registry() = CanvasRegistry(); });
    return true;
}();

// Walks the component list in place: this runs for every node of every canvas each frame.
Canvas* EnabledCanvasOn(const Transform* t) {
    for (Component* component : t->gameObject()->components()) {
        auto* c = ComponentCast<Canvas>(component);
        if (c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

Vector2 DeviceScreen() {
    return {static_cast<float>(DeviceInfo::ScreenWidth()), static_cast<float>(DeviceInfo::ScreenHeight())};
}

// Exactly equal: a root placed where it already is is left alone, so the rects and canvases below it keep what
// they worked out last frame.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

void Place(RectTransform& rt, Vector3 position, Quaternion rotation, Vector3 scale) {
    if (!Same(rt.position(), position) || !Same(rt.rotation(), rotation)) rt.SetPositionAndRotation(position, rotation);
    if (!Same(rt.localScale(), scale)) rt.SetLocalScale(scale);
}

// Nested canvases that sort on their own cut their subtrees out of their parent's order. Only the canvases'
// own trees are read: a state changed outside them all leaves the structure as it was, unless it turns a
// canvas on or off, which changes the list.
MeshInputs StructureNow(const std::vector<Canvas*>& canvases) {
    MeshInputs inputs;
    inputs.Add(Transform::hierarchyStamp());
    for (const Canvas* c : canvases) {
        inputs.Add(c);
        inputs.Add(c->gameObject()->treeStateStamp());
        inputs.Add(c->overrideSorting);
    }
    return inputs;
}

// Rects are placed as their values are set; what is left for the update is rect transforms moved directly,
// new rects and rects that took a new parent.
MeshInputs PlacementNow() {
    MeshInputs inputs;
    inputs.Add(Transform::rectPoseStamp());
    inputs.Add(RectTransform::newRectStamp());
    inputs.Add(Transform::hierarchyStamp());
    return inputs;
}

MeshInputs SettingsNow(const std::vector<Canvas*>& canvases) {
    MeshInputs inputs;
    for (const Canvas* c : canvases) {
        inputs.Add(c);
        inputs.Add(c->effectiveRenderMode());
        inputs.Add(c->scaleFactor(), c->referencePixelsPerUnit);
        inputs.Add(c->pixelPerfect);
    }
    return inputs;
}

}  // namespace

bool operator<(const Canvas::SortKey& a, const Canvas::SortKey& b) {
    return std::tie(a.overlay, a.cameraDepth, a.layer, a.order, a.sequence) <
           std::tie(b.overlay, b.cameraDepth, b.layer, b.order, b.sequence);
}

void Canvas::OnEnable() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
    sequence_ = ++Registry().nextSequence;
    Registry().enabled.push_back(Ref<Canvas>(this));
    ++canvasEnableStamp;
}

void Canvas::OnDisable() {
    std::erase_if(Registry().enabled, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
    ++canvasEnableStamp;
}

std::uint64_t Canvas::enableStamp() { return canvasEnableStamp; }

std::uint64_t Canvas::orderSerial() { return canvasOrders; }

std::uint64_t Canvas::settingsStamp() { return canvasSettings; }

Canvas* Canvas::parentCanvas() const {
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (parentEnableStamp_ == canvasEnableStamp && parentHierarchyStamp_ == hierarchy) return parent_;
    parent_ = nullptr;
    for (const Transform* t = transform()->parent(); t && !parent_; t = t->parent()) parent_ = EnabledCanvasOn(t);
    parentEnableStamp_ = canvasEnableStamp;
    parentHierarchyStamp_ = hierarchy;
    return parent_;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* parent = c->parentCanvas()) c = parent;
    return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* parent = c->parentCanvas();
        if (!parent) break;
        c = parent;
    }
    return const_cast<Canvas*>(c);
}

int Canvas::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(sortingCanvas()->sortingLayerName); }

float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }

void Canvas::SetScaleFactor(float value) {
    if (value > 0.0f && std::isfinite(value)) rootCanvas()->scaleFactor_ = value;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera) return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (effectiveRenderMode()) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::screenSize() const {
    if (effectiveRenderMode() == RenderMode::ScreenSpaceCamera) return ScreenSizeOn({});
    return ScreenSizeOn(DeviceScreen());
}

Vector2 Canvas::ScreenSizeOn(Vector2 deviceScreen) const {
    if (effectiveRenderMode() != RenderMode::ScreenSpaceCamera) return deviceScreen;
    const Camera* camera = rootCanvas()->worldCamera.get();
    return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
}

Canvas::SortKey Canvas::sortKey() const {
    const Canvas* sorting = sortingCanvas();
    SortKey key;
    key.overlay = effectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
    const Camera* camera = eventCamera();
    key.cameraDepth = camera ? camera->depth : 0.0f;
    key.layer = sorting->sortingLayerValue();
    key.order = sorting->sortingOrder;
    key.sequence = sorting->sequence_;
    return key;
}

// Roots first, then nested ones; in one block sized once, as this runs every frame.
std::vector<Canvas*> Canvas::allCanvases() {
    const std::vector<Ref<Canvas>>& enabled = Registry().enabled;
    std::vector<Canvas*> canvases;
    canvases.reserve(enabled.size());
    for (const bool roots : {true, false}) {
        for (const Ref<Canvas>& c : enabled) {
            if (c && c->isActiveAndEnabled() && c->isRootCanvas() == roots) canvases.push_back(c.get());
        }
    }
    return canvases;
}

void Canvas::PlaceRoot(Vector2 screen) {
    RectTransform* rt = rectTransform();
    const RenderMode mode = effectiveRenderMode();
    if (!rt || mode == RenderMode::WorldSpace) return;
    const float scale = scaleFactor_;
    if (!Same(rt->anchorMin(), Vector2::zero()) || !Same(rt->anchorMax(), Vector2::zero())) {
        rt->SetAnchors(Vector2::zero(), Vector2::zero());
    }
    if (!Same(rt->pivot(), {0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!Same(rt->sizeDelta(), screen / scale)) rt->SetSizeDelta(screen / scale);
    if (mode == RenderMode::ScreenSpaceOverlay) {
        Place(*rt, {screen.x / 2.0f, screen.y / 2.0f, 0.0f}, Quaternion::identity(), {scale, scale, scale});
        return;
    }
    const Camera* camera = worldCamera.get();
    const Transform* eye = camera->transform();
    const float worldHeight = camera->orthographic
                                  ? 2.0f * camera->orthographicSize
                                  : 2.0f * planeDistance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float unitsPerPixel = screen.y > 0.0f ? worldHeight / screen.y : 1.0f;
    const float s = unitsPerPixel * scale;
    Place(*rt, eye->position() + eye->forward() * planeDistance, eye->rotation(), {s, s, s});
}

// The graphics of one sorting canvas in hierarchy order, leaving out the subtrees of nested canvases that sort
// on their own.
void Canvas::FindDrawOrder(Transform* t, Canvas* sorting, std::vector<Graphic*>& order) {
    if (!t->gameObject()->activeInHierarchy()) return;
    Canvas* here = EnabledCanvasOn(t);
    if (here && here != sorting && here->sortingCanvas() == here) return;
    for (Component* component : t->gameObject()->components()) {
        auto* g = ComponentCast<Graphic>(component);
        if (g && g->isActiveAndEnabled()) order.push_back(g);
    }
    for (int i = 0; i < t->childCount(); ++i) FindDrawOrder(t->GetChild(i), sorting, order);
}

// Gives the graphics of every sorting canvas their draw order, listing them for their meshes.
void Canvas::Order(const std::vector<Canvas*>& canvases, bool findOrder, std::vector<Graphic*>& drawn) {
    ++canvasOrders;
    const std::uint64_t states = Component::stateStamp();
    for (Canvas* c : canvases) {
        if (c->sortingCanvas() != c) continue;
        if (findOrder) {
            c->drawOrder_.clear();
            FindDrawOrder(c->transform(), c, c->drawOrder_);
        }
        int depth = 0;
        for (Graphic* g : c->drawOrder_) {
            // The order holds active graphics only, for the states it was found or kept at.
            if (Component::stateStamp() != states && !g->isActiveAndEnabled()) continue;
            g->depth_ = depth++;
            g->drawnIn_ = canvasOrders;
            if (g->drawCanvas_.get() != c) g->drawCanvas_ = Ref<Canvas>(c);
            drawn.push_back(g);
        }
    }
}

void Canvas::ForceUpdateCanvases() {
    ++canvasUpdates;
    CanvasRegistry& registry = Registry();
    const std::vector<Canvas*> canvases = allCanvases();
    const MeshInputs structure = StructureNow(canvases);
    const bool kept = structure == registry.structure;
    const Vector2 device = DeviceScreen();
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas()) continue;
        const Vector2 screen = c->ScreenSizeOn(device);
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
            scaler->Handle(screen);
        }
        c->PlaceRoot(screen);
    }
    if (MeshInputs settings = SettingsNow(canvases); !(settings == registry.settings)) {
        registry.settings = settings;
        ++canvasSettings;
    }
    const bool placed = PlacementNow() == registry.placement;
    for (Canvas* c : canvases) {
        RectTransform* rt = c->rectTransform();
        if (!c->isRootCanvas() || !rt) continue;
        if (!placed) rt->ForceUpdateRectTransforms();
        if (!kept) {
            c->layoutRoots_.clear();
            LayoutRebuilder::FindLayoutRoots(*rt, c->layoutRoots_);
        }
        for (RectTransform* layoutRoot : c->layoutRoots_) LayoutRebuilder::RebuildIfChanged(*layoutRoot);
    }
    registry.placement = PlacementNow();
    const MeshInputs laidOut = StructureNow(canvases);
    const bool reorder = !kept || !(laidOut == structure);
    // With the structure and states as they were, the order comes out as the last one did: the graphics keep
    // theirs, and the list of the last update, while no mesh build took it, serves again.
    if (reorder || registry.unbuiltUpdate != canvasUpdates - 1) {
        registry.unbuilt.clear();
        Order(canvases, reorder, registry.unbuilt);
    }
    registry.structure = laidOut == structure ? structure : MeshInputs();
    registry.unbuiltUpdate = canvasUpdates;
    registry.unbuiltStates = Component::stateStamp();
}

void Canvas::BuildMeshes() {
    CanvasRegistry& registry = Registry();
    if (registry.unbuiltUpdate != canvasUpdates) return;
    registry.unbuiltUpdate = 0;
    std::vector<Graphic*> drawn = std::move(registry.unbuilt);
    registry.unbuilt.clear();
    if (Component::stateStamp() != registry.unbuiltStates) {
        // Disabled or destroyed since the update: only the graphics still enabled are built.
        std::vector<Graphic*> live = Graphic::allGraphics();
        std::sort(live.begin(), live.end());
        std::erase_if(drawn, [&live](Graphic* g) { return !std::binary_search(live.begin(), live.end(), g); });
    }
    Graphic::TakeSharedInputsChanged();
    const std::vector<Canvas*> canvases = allCanvases();
    const MeshInputs before = StructureNow(canvases);
    const std::uint64_t states = Component::stateStamp();
    for (Graphic* g : drawn) {
        if (Component::stateStamp() != states && !g->isActiveAndEnabled()) continue;
        g->UpdateMesh();
    }
    // A rebuild that added or enabled a graphic: it draws in this update too.
    if (!(StructureNow(canvases) == before)) {
        drawn.clear();
        Order(canvases, true, drawn);
        Registry().structure = MeshInputs();
        for (Graphic* g : drawn) {
            if (g->isActiveAndEnabled()) g->UpdateMesh();
        }
    }
    // A label that rendered new glyphs may have grown the atlas under the labels passed before it.
    if (Graphic::TakeSharedInputsChanged()) {
        for (Graphic* g : Graphic::allGraphics()) {
            if (g->depth() >= 0) g->UpdateMesh();
        }
    }
    // Its storage serves the next update.
    drawn.clear();
    if (registry.unbuilt.empty()) registry.unbuilt = std::move(drawn);
}

std::vector<UIDrawItem> Canvas::DrawList() {
    BuildMeshes();
    std::vector<Graphic*> drawn;
    for (Graphic* g : Graphic::allGraphics()) {
        if (g->depth() >= 0 && g->drawCanvas()) drawn.push_back(g);
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const Graphic* a, const Graphic* b) {
        const SortKey ka = a->drawCanvas()->sortKey();
        const SortKey kb = b->drawCanvas()->sortKey();
        if (ka < kb) return true;
        if (kb < ka) return false;
        return a->depth() < b->depth();
    });
    std::vector<UIDrawItem> items;
    for (const Graphic* g : drawn) g->AppendDrawItems(items);
    return items;
}

}  // namespace engine
