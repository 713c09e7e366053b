/*
 * Feeds touches into the engine's input as two separate fingers, one that holds and slides on the
 * race pad and one that taps buttons. Before either presses, the event system is asked what lies
 * on top at that point, so a covered target is not pressed. Each press needs its own release: Lift
 * ends what Hold began and EndTap ends what Tap began, and the destructor releases whichever is
 * still down.
 */
#include "game/play/VirtualFinger.h"

#include <array>
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/RectTransformUtility.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/vehicle/DragToMoveCar.h"

namespace {

// The topmost interface object under a screen point, or none.
engine::GameObject* TopmostAt(engine::Vector2 point) {
    engine::EventSystem* events = engine::EventSystem::current();
    // With no event system nothing counts as on top, so new presses are refused.
    if (!events) return nullptr;
    const auto hits = events->RaycastAll(point);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

}  // namespace

VirtualFinger::~VirtualFinger() {
    Lift();
    EndTap();
}

DragToMoveCar* VirtualFinger::Pad() {
    AbsUIManagerBase* screens = AbsUIManagerBase::Instance();
    DragToMoveCar* pad = screens ? screens->carController.get() : nullptr;
    return pad && pad->isActiveAndEnabled() ? pad : nullptr;
}

std::optional<engine::Vector2> VirtualFinger::FreePadPoint(const DragToMoveCar& pad, float x) {
    const float height = static_cast<float>(engine::DeviceInfo::ScreenHeight());
    // The middle first: the home screen keeps its buttons at the edges.
    static constexpr std::array<float, 9> shares = {0.5f, 0.42f, 0.58f, 0.34f, 0.66f, 0.26f, 0.74f, 0.18f, 0.82f};
    for (float share : shares) {
        // On a screen 1000 high the tries are y = 500, 420, 580, 340 and so on; the first one
        // where the pad itself is on top wins.
        const engine::Vector2 point{x, std::round(height * share)};
        if (TopmostAt(point) == pad.gameObject()) return point;
    }
    return std::nullopt;
}

bool VirtualFinger::Hold(float ratio) {
    DragToMoveCar* pad = Pad();
    if (!pad) {
        // The pad may be disabled in mid-hold; lifting here keeps the touch from staying down
        // without a target.
        Lift();
        return false;
    }
    const float half = pad->halfScreenWidth;
    // Ratio 0 is the centre line and the ends lie EdgeShare of half the width away from it.
    // Rounding to whole pixels also lets the drag below skip moves too small to show.
    const float x = std::round(half + std::clamp(ratio, -1.0f, 1.0f) * DragToMoveCar::EdgeShare * half);
    // A finger already down keeps the y of its press and is not tested again for what lies on top;
    // only a changed x is sent.
    if (down_) {
        if (x != position_.x) {
            position_.x = x;
            engine::Input::FeedTouchMove(sourceId_, position_);
        }
        return true;
    }
    const std::optional<engine::Vector2> point = FreePadPoint(*pad, x);
    if (!point) return false;
    position_ = *point;
    down_ = true;
    engine::Input::FeedTouchDown(sourceId_, position_);
    return true;
}

void VirtualFinger::Lift() {
    if (!down_) return;
    down_ = false;
    engine::Input::FeedTouchUp(sourceId_, position_);
}

bool VirtualFinger::Tap(const engine::RectTransform& rect) {
    // The tap finger holds one press at a time, and EndTap must release it before the next.
    if (tapAt_) return false;
    const auto corners = rect.GetWorldCorners();
    const engine::Vector2 centre =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
    engine::GameObject* top = TopmostAt(centre);
    // What the ray hits may be a child graphic such as a label, so anything under the rect's
    // transform is accepted.
    if (!top || !top->transform()->IsChildOf(&rect)) return false;
    tapAt_ = centre;
    // The tap has its own id, one above the holding finger's, so steering goes on during a tap.
    // EndTap must use the same id, and another finger's source id must not be this one's
    // neighbour.
    engine::Input::FeedTouchDown(sourceId_ + 1, centre);
    return true;
}

void VirtualFinger::EndTap() {
    if (!tapAt_) return;
    engine::Input::FeedTouchUp(sourceId_ + 1, *tapAt_);
    tapAt_.reset();
}

const AbsViewBase* VirtualFinger::TopView() {
    const auto& views = AbsUIManagerBase::Instance()->viewList;
    // The list is walked from its end, skipping empty entries, so the last live view is the top
    // one.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (*it) return it->get();
    return nullptr;
}

bool VirtualFinger::TapButton(const ViewCode& screen, const char* path) {
    const AbsViewBase* top = TopView();
    if (!top || !ViewCode::Same(top->ViewCode_, &screen)) return false;
    engine::Transform* found = top->transform()->Find(path);
    const auto* rect = dynamic_cast<engine::RectTransform*>(found);
    const auto* button = found ? found->gameObject()->GetComponent<KTUIButton>() : nullptr;
    // The order matters: the pointers are tested before they are used, and Tap, which has the side
    // effect, runs only when everything before it holds.
    return rect && button && button->isActiveAndEnabled() && button->IsInteractable() && Tap(*rect);
}
