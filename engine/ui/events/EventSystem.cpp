/*
 * Once per frame the current event system walks the touches, refreshes a record per finger in
 * pointers_, raycasts for the topmost graphic and sends the events that follow from it. The record
 * carries the handlers picked at the press over to later frames, so drags and releases reach them
 * wherever the finger has gone. Within a touch the order is fixed: raycast, press or release, then
 * hover and drag for a finger that is still down. A released or vanished finger loses its record.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace engine {
namespace {

using Enabled = detail::EnabledList<EventSystem>;

// Runs during static initialisation, which puts the hook in place before a scene creates its first
// event system. The hook looks up the current system each frame, and a frame without one sends no
// pointer events.
const bool registered = [] {
    Runtime::AddHook(FramePhase::PointerEvents, [] {
        if (EventSystem* system = EventSystem::current()) system->Process();
    });
    return true;
}();

// Two presses on one handler this close together count as a double click.
constexpr float DoubleClickSeconds = 0.3f;

// Null on either side gives false, so the walks in HandlePointerExitAndEnter climb to the root
// when the pointer comes from nothing or leaves to nothing.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    return ancestor && object && object->transform()->IsChildOf(ancestor->transform());
}

}  // namespace

void EventSystem::OnEnable() { Enabled::Add(this); }

// Drops the tracked pointers without sending them a release, exit or drag end. A finger still down
// after the system is enabled again starts a new record without press or drag handlers, so it only
// hovers. The selection is kept.
void EventSystem::OnDisable() {
    Enabled::Remove(this);
    pointers_.clear();
}

EventSystem* EventSystem::current() {
    const std::vector<Ref<EventSystem>>& systems = Enabled::Items();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        // An entry's component may be gone or inactive, so both are tested before the search
        // settles on it.
        if (*it && (*it)->isActiveAndEnabled()) return it->get();
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selected_.get() == selected) return;
    GameObject* old = selected_.get();
    // Stored before the handlers run: they already read the new selection, and a handler that
    // selects the same object again returns at the check above.
    selected_ = Ref<GameObject>(selected);
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastInto(screenPoint, results);
    return results;
}

void EventSystem::RaycastInto(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    // Raycasters append to the list, so hits of an earlier query must go first.
    results.clear();
    detail::EnabledList<GraphicRaycaster>::ForEach(
        [&](const GraphicRaycaster& raycaster) { raycaster.Raycast(screenPoint, results); });
    // A point lies under a handful of graphics: a stable insertion sort, which allocates nothing, orders them.
    const auto above = [](const RaycastResult& a, const RaycastResult& b) {
        // The greater sort key is on top; within one key the greater depth is. Hits of one canvas
        // with depths 2, 5, 3 come out as 5, 3, 2.
        if (b.sortKey < a.sortKey) return true;
        if (a.sortKey < b.sortKey) return false;
        return a.depth > b.depth;
    };
    for (std::size_t i = 1; i < results.size(); ++i) {
        for (std::size_t j = i; j > 0 && above(results[j], results[j - 1]); --j) std::swap(results[j], results[j - 1]);
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& [id, data] : pointers_) {
        // Any negative id matches every tracked pointer. Released pointers have no record left, so
        // they never count.
        if ((pointerId < 0 || id == pointerId) && data.pointerEnter) return true;
    }
    return false;
}

void EventSystem::Process() {
    std::vector<int>& seen = seen_;
    seen.clear();
    for (const Touch& touch : Input::touches()) {
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        PointerEventData& data = pointers_[touch.fingerId];
        seen.push_back(touch.fingerId);
        data.Reset();
        data.pointerId = touch.fingerId;
        // Must come before the position is overwritten, as it still holds last frame's place: from
        // (100, 50) to (104, 47) gives (4, -3). A new press has no earlier place, hence zero.
        data.delta = pressed ? Vector2::zero() : touch.position - data.position;
        data.position = touch.position;
        if (touch.phase == TouchPhase::Canceled) {
            // With nothing under it, a cancelled touch can neither click nor drop, but its press
            // handler still hears the release and its drag handler the drag end.
            data.pointerCurrentRaycast = RaycastResult();
        } else {
            RaycastInto(touch.position, hits_);
            data.pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
            hits_.clear();  // the hits hold references to their objects: none is kept past the frame
        }
        ProcessPress(data, pressed, released);
        // ProcessPress has already sent the exits for a released pointer, so hover and drag are
        // skipped. Movement in the release frame therefore neither begins a drag nor sends one.
        if (released) {
            pointers_.erase(touch.fingerId);
        } else {
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
            ProcessDrag(data);
        }
    }
    // A finger that vanished without an end (input cleared) leaves nothing pressed behind.
    std::erase_if(pointers_, [&](const auto& entry) {
        return std::find(seen.begin(), seen.end(), entry.first) == seen.end();
    });
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = Vector2::zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // A press away from the selected object deselects it.
        if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
        // Sent ahead of the press, so that an object hears the pointer enter before it hears it go
        // down.
        HandlePointerExitAndEnter(data, over);

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // An object that handles clicks but not presses still becomes the press target, and so
        // gets the release if it listens for one.
        if (!newPressed) newPressed = newClick;

        const float now = Time::unscaledTime();
        if (newPressed && newPressed == data.lastPress.get()) {
            data.clickCount = now - data.clickTime < DoubleClickSeconds ? data.clickCount + 1 : 1;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = Ref<GameObject>(newPressed);
        data.lastPress = Ref<GameObject>(newPressed);
        data.rawPointerPress = Ref<GameObject>(over);
        data.pointerClick = Ref<GameObject>(newClick);
        // Fixed here until the release: the drag stays with this object even when the pointer
        // moves over others.
        data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        // The handler may clear useDragThreshold here, which lets the drag begin at the first
        // movement. Without a drag handler the target is null and nothing is sent.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs the same click handler under the pointer at the release as at the press.
        // Eligibility is lost in ProcessDrag when a drag takes over from a different press
        // handler.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (data.pointerClick && data.pointerClick.get() == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                         [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        if (data.pointerDrag && data.dragging) {
            // The drop goes out before the drag end and before pointerDrag is reset, so the
            // receiver can read from the event what was dragged.
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
        data.pointerClick.reset();
        if (data.pointerDrag && data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
        data.dragging = false;
        data.pointerDrag.reset();
        // Sends the exits for the whole hovered chain, since the record is about to be erased.
        HandlePointerExitAndEnter(data, nullptr);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    // The press frame has a zero delta, so a drag begins in a later frame at the earliest, and a
    // finger held still sends no drag events.
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Measured from the press point, so slow movement adds up over frames. Squares are
        // compared to spare the root: with a threshold of 10, a move of (6, 8) gives 100 and
        // begins the drag, while (6, 7) gives 85 and does not.
        const bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.get(),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            // Set after the begin handlers, which still see it false. The first drag event follows
            // in the same frame.
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // Once dragging, the press is over: its handler hears the release now and no click follows.
    if (data.pointerPress && data.pointerPress.get() != data.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        // Cleared so that the later release does not send this handler a second pointer up.
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moving from C in A/B/C to D in A/D sends exit to C and then B, and enter to D; A holds both and
// hears nothing. Both walks go from the innermost object upwards.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    // Objects above both keep the pointer; the rest of the old chain hears it leave, the new chain it come.
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) {
        if (IsAncestorOrSelf(t->gameObject(), newEnter)) break;
        ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Changed between the two walks: exit handlers still read the old object here, enter handlers
    // the new one.
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t; t = t->parent()) {
        if (IsAncestorOrSelf(t->gameObject(), old)) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

}  // namespace engine
