#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/PointerEventData.h"

namespace engine {

// Turns the frame's touches (Input) into pointer events on the UI, in the frame's pointer-event phase: press,
// drag begin, drag, drag end, release and click go to the topmost hit graphic in draw order and from there to
// the nearest handler up the hierarchy. A hit graphic with no handler above it still takes the touch, so a
// full-screen graphic blocks what lies below it. The last enabled event system is the current one.
class EventSystem : public UIBehaviour {
public:
    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;

    void OnEnable() override;
    void OnDisable() override;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new (both hear it through their select handlers).
    void SetSelectedGameObject(GameObject* selected);

    // Every hit under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the pointer (any, when -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // One frame of pointer events; the frame loop calls it.
    void Process();

private:
    // Fills `results` with every hit under the point, topmost first.
    static void RaycastInto(Vector2 screenPoint, std::vector<RaycastResult>& results);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    // Kept from frame to frame so that a frame's pointers allocate nothing.
    std::vector<RaycastResult> hits_;
    std::vector<int> seen_;
};

}  // namespace engine
