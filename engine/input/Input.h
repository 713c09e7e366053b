#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Touches, mouse and keyboard as read once per frame, in the frame's input phase. What the window (or a
// script, see InputSimulator) feeds in between is queued and becomes visible at the next input phase; the
// state then holds for the whole frame, fixed steps included.
//
// The left mouse button acts as a finger while it is held: it is a touch like the others, with fingerId 0
// when no finger is down. A finger that goes down and up between two frames still shows Began in one frame
// and Ended in the next, so quick taps are never lost; keys likewise.
class Input {
public:
    static int touchCount();
    // Throws std::out_of_range outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 mousePosition();
    // Button 0 is the left button, 1 the right, 2 the middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Feeding, from the window's events. `sourceId` is the device's own id of the finger.
    static void FeedTouchDown(std::int64_t sourceId, Vector2 position);
    static void FeedTouchMove(std::int64_t sourceId, Vector2 position);
    static void FeedTouchUp(std::int64_t sourceId, Vector2 position);
    static void FeedTouchCancel(std::int64_t sourceId);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down, Vector2 position);
    static void FeedKey(KeyCode key, bool down);

    // The input phase: applies what was fed since the last frame.
    static void Update();
    // Forgets every touch, button and key, fed or not.
    static void Clear();
};

}  // namespace engine
