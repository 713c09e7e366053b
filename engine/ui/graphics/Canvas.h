#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/graphics/UIDrawItem.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,  // over everything, in screen pixels
    ScreenSpaceCamera,   // in front of worldCamera at planeDistance, filling its view; overlay without a camera
    WorldSpace,          // a rect in the scene like any object
};

// Where the UI under it is laid out and drawn. A root canvas in screen space sizes its rect to the screen (in
// pixels divided by the scale factor) and places itself; a nested canvas draws with its parent canvas unless
// it overrides the sorting, in which case it sorts on its own layer and order like a root.
//
// Draw order: sorting layer, then sorting order, then (for equal ones) the order canvases were enabled; inside
// a canvas, the graphics in hierarchy order (parents before children, siblings in order). Overlay canvases draw
// over the camera ones; camera ones sort by their camera's depth first.
class Graphic;
class RectTransform;

class Canvas : public UIBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    bool overrideSorting = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Snaps graphics' rects to whole screen pixels.
    bool pixelPerfect = false;
    float referencePixelsPerUnit = 100.0f;

    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    // The nearest enabled canvas above this one; null for a root.
    Canvas* parentCanvas() const;
    Canvas* rootCanvas() const;
    // This canvas when it is a root or overrides sorting, else the one whose sorting it draws with.
    Canvas* sortingCanvas() const;
    int sortingLayerValue() const;

    // Canvas units to screen pixels; set by a scaler on the root, shared by its nested canvases.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    // The render mode in effect: camera mode without a camera is overlay.
    RenderMode effectiveRenderMode() const;
    // The camera that maps screen points to this canvas: null for overlay, the world camera (the main camera
    // for a world canvas without one) otherwise.
    Camera* eventCamera() const;
    // The screen a root in screen space covers, in pixels: the camera's for camera mode, else the device's.
    Vector2 screenSize() const;
    // The same, with the device's screen as read already: headless, each read of it looks up two settings.
    Vector2 ScreenSizeOn(Vector2 deviceScreen) const;

    // Root canvases first, each enabled canvas once, in the order they were enabled.
    static std::vector<Canvas*> allCanvases();
    // Grows whenever a canvas is enabled or disabled: with the transforms' change stamp it tells whether the
    // nearest canvas of anything may have changed.
    static std::uint64_t enableStamp();
    // Grows whenever an update finds a canvas's render mode, camera, scale, pixels per unit or pixel snapping
    // changed since the last: what graphics read of their canvas.
    static std::uint64_t settingsStamp();
    // Counts the draw orders given out; a graphic's depth and draw canvas are those of the last one, and a
    // graphic the last one did not reach reads as not drawn. An update that finds nothing changed gives none.
    static std::uint64_t orderSerial();
    // Places the root canvases, scales them, lays out their rects and layout groups, and gives their graphics
    // their draw order. The frame loop does it before rendering.
    static void ForceUpdateCanvases();
    // Rebuilds the meshes of the graphics the last update drew whose inputs changed, once an update: the draw
    // list does it, and so does reading a graphic's mesh; a frame nobody draws builds none.
    static void BuildMeshes();
    // What the last update drew, in drawing order (the first item at the bottom).
    static std::vector<UIDrawItem> DrawList();

    // Position of this canvas's sorting unit among all: larger draws later (on top).
    struct SortKey {
        int overlay = 0;
        float cameraDepth = 0.0f;
        int layer = 0;
        int order = 0;
        int sequence = 0;
        friend bool operator<(const SortKey& a, const SortKey& b);
    };
    SortKey sortKey() const;

private:
    void PlaceRoot(Vector2 screen);
    static void FindDrawOrder(Transform* t, Canvas* sorting, std::vector<Graphic*>& order);
    static void Order(const std::vector<Canvas*>& canvases, bool findOrder, std::vector<Graphic*>& drawn);
    float scaleFactor_ = 1.0f;
    int sequence_ = 0;
    // Kept between updates while the hierarchy, the components' states and the canvases' sorting stay the
    // same, so that a frame where nothing moved walks no tree. What they point at is disabled, which changes
    // the states, before it is freed.
    std::vector<RectTransform*> layoutRoots_;
    std::vector<Graphic*> drawOrder_;
    // parentCanvas() as last looked up, good while no canvas was enabled or disabled and no transform changed
    // parent since: every graphic's inputs ask for the root's scale and mode.
    mutable Canvas* parent_ = nullptr;
    mutable std::uint64_t parentEnableStamp_ = 0;
    mutable std::uint64_t parentHierarchyStamp_ = 0;
};

}  // namespace engine
