#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger touched the screen this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it left the screen this frame
    Canceled,    // the system took it away (no click follows)
};

// One finger on the screen, as it was read at the start of the frame. Positions are screen pixels, (0, 0) at
// the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;    // where it first touched
    Vector2 deltaPosition;  // since the last frame
    float deltaTime = 0.0f; // unscaled seconds since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
