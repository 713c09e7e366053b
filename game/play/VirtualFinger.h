#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "game/ui/ViewCode.h"

namespace engine {
class RectTransform;
}
class AbsViewBase;
class DragToMoveCar;

// A finger the game does not get from the screen: it presses, drags and lifts through the same input the
// window feeds, so the race touch pad and the buttons hear it as they hear a player. A second finger taps.
class VirtualFinger {
public:
    explicit VirtualFinger(std::int64_t sourceId) : sourceId_(sourceId) {}
    ~VirtualFinger();

    VirtualFinger(const VirtualFinger&) = delete;
    VirtualFinger& operator=(const VirtualFinger&) = delete;

    // The race touch pad when it takes touches now (the screen manager enables it under the home, race and
    // count-down screens), else none.
    static DragToMoveCar* Pad();

    // Holds the pad with the finger at the place across the screen that gives the drag ratio (-1 the road's
    // left edge, 1 its right edge): a press on a point where the pad is the topmost target, then drags.
    // False, with the finger up, when no point of the pad is free.
    bool Hold(float ratio);
    void Lift();
    bool isDown() const { return down_; }

    // Taps the rect's centre with the second finger: down now, up at the next frame. False while a tap is
    // still down or when the rect's centre shows something else on top.
    bool Tap(const engine::RectTransform& rect);
    // Taps the button at `path` under the top screen when that screen is `screen` and the button takes clicks
    // (the race screen's NOS button does not while a boost runs). False when there is nothing to tap.
    bool TapButton(const ViewCode& screen, const char* path);
    bool TapNos() { return TapButton(ViewCode::Game, "button_nos"); }
    // The screen on top, or none.
    static const AbsViewBase* TopView();
    // Lifts the second finger of the last frame's tap.
    void EndTap();

private:
    // A point over the pad's own graphic on the horizontal line through x, tried from the screen's middle
    // outward; none when other screens cover that whole line.
    static std::optional<engine::Vector2> FreePadPoint(const DragToMoveCar& pad, float x);

    std::int64_t sourceId_;
    bool down_ = false;
    engine::Vector2 position_;
    std::optional<engine::Vector2> tapAt_;
};
