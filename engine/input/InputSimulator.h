#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

// Scripted fingers and keys for headless runs and tests. Each action is fed to Input at the input phase of
// the frame it names (Time::frameCount() of that frame; the first Step is frame 1); an action for a frame that
// has passed is fed at the next input phase. `finger` is the script's own name for a finger: one finger of the
// script has fingerId 0 when nothing else touches.
class InputSimulator {
public:
    static void Press(int frame, int finger, Vector2 position);
    static void Move(int frame, int finger, Vector2 position);
    static void Release(int frame, int finger, Vector2 position);
    static void Cancel(int frame, int finger);
    // Press at `frame`, release at the next frame, in place.
    static void Tap(int frame, int finger, Vector2 position);
    // Press at `frame` on `from`, then `steps` moves over the following frames in equal steps to `to`, and the
    // release on `to` the frame after the last move.
    static void Drag(int frame, int finger, Vector2 from, Vector2 to, int steps);

    static void KeyDown(int frame, KeyCode key);
    static void KeyUp(int frame, KeyCode key);

    // Actions not fed yet.
    static int pendingCount();
    static void Clear();
};

}  // namespace engine
