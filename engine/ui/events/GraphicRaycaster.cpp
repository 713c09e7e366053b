/*
 * Tests one canvas's graphics against a screen point and appends a hit for each that passes, in no
 * promised order. EventSystem gathers the hits of all enabled raycasters and sorts them by the key
 * and depth filled in here.
 */
#include "engine/ui/events/GraphicRaycaster.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/RectTransformUtility.h"

namespace engine {
namespace {

using Enabled = detail::EnabledList<GraphicRaycaster>;

}  // namespace

void GraphicRaycaster::OnEnable() { Enabled::Add(this); }

void GraphicRaycaster::OnDisable() { Enabled::Remove(this); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    const Canvas* own = GetComponent<Canvas>();
    if (!own || !own->isActiveAndEnabled()) return;
    const Camera* camera = own->eventCamera();
    // Without an event camera, as for overlay canvases, the view direction is the world's forward
    // axis.
    const Vector3 viewForward = camera ? camera->transform()->forward() : Vector3::forward();
    // By index, in case a raycast filter enables a graphic.
    const std::vector<Ref<Graphic>>& graphics = Graphic::enabledGraphics();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i].get();
        // A negative depth or a missing draw canvas marks a graphic that has no place in the draw
        // order, so it could not be sorted.
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || g->depth() < 0 || !g->drawCanvas()) continue;
        if (g->canvas() != own) continue;
        // A graphic turned half round gives -1 and is skipped; one seen exactly edge-on gives 0
        // and is skipped too.
        if (ignoreReversedGraphics && Vector3::Dot(viewForward, g->transform()->forward()) <= 0.0f) continue;
        if (!g->Raycast(screenPoint, camera)) continue;
        RaycastResult hit;
        hit.gameObject = Ref<GameObject>(g->gameObject());
        hit.graphic = Ref<Graphic>(g);
        hit.camera = camera;
        hit.screenPosition = screenPoint;
        Vector3 world;
        // When the point cannot be projected onto the rect, the hit still counts and worldPosition
        // keeps its default.
        if (const RectTransform* rt = g->rectTransform();
            rt && RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, camera, world)) {
            hit.worldPosition = world;
        }
        // Taken from the canvas the graphic is drawn in, which may be a parent of this one. Depth
        // is counted within that canvas, so the two belong together.
        hit.sortKey = g->drawCanvas()->sortKey();
        hit.depth = g->depth();
        results.push_back(hit);
    }
}

}  // namespace engine
