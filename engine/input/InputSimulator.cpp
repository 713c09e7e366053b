/*
 * Keeps scripted finger and key actions in one list sorted by frame and plays them into Input's
 * feed functions. The public methods only insert steps. Feed, hooked into the input phase, hands
 * over the steps that are due and removes them from the front, so scripted input takes the same
 * path as the window's events. The list is shared by all callers and is emptied by Clear and by a
 * runtime reset.
 */
#include "engine/input/InputSimulator.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

enum class Action { Press, Move, Release, Cancel, KeyDown, KeyUp };

// Touch actions leave key at None; key actions leave finger and position at their defaults, and
// Feed does not pass them on.
struct Step {
    int frame;
    Action action;
    int finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
};

// Device ids of scripted fingers, far from what a window reports.
constexpr std::int64_t ScriptedSourceBase = 0x5343524950540000;

// A function-local static is built on first use, so it is ready even for a call made during
// another file's static initialisation.
std::vector<Step>& Script() {
    static std::vector<Step> steps;
    return steps;
}

void Add(Step step) {
    std::vector<Step>& script = Script();
    // Stable by frame, so actions of one frame are fed in the order they were scripted.
    auto at = std::upper_bound(script.begin(), script.end(), step.frame,
                               [](int frame, const Step& s) { return frame < s.frame; });
    script.insert(at, step);
}

void Feed() {
    std::vector<Step>& script = Script();
    const int frame = Time::frameCount();
    std::size_t done = 0;
    // The list is sorted, so the first future step ends the loop. Comparing with <= also picks up
    // steps whose frame has passed.
    for (; done < script.size() && script[done].frame <= frame; ++done) {
        const Step& s = script[done];
        const std::int64_t source = ScriptedSourceBase + s.finger;
        switch (s.action) {
            case Action::Press: Input::FeedTouchDown(source, s.position); break;
            case Action::Move: Input::FeedTouchMove(source, s.position); break;
            case Action::Release: Input::FeedTouchUp(source, s.position); break;
            case Action::Cancel: Input::FeedTouchCancel(source); break;
            case Action::KeyDown: Input::FeedKey(s.key, true); break;
            case Action::KeyUp: Input::FeedKey(s.key, false); break;
        }
    }
    // Erased only after the loop, because s refers into the vector.
    script.erase(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(done));
}

const bool registered = [] {
    // Scripted events must be queued before Input::Update (order -10) applies the queue, or they
    // would show a frame late.
    Runtime::AddHook(FramePhase::Input, Feed, -20);
    Runtime::OnReset([] { Script().clear(); });
    return true;
}();

}  // namespace

void InputSimulator::Press(int frame, int finger, Vector2 position) { Add({frame, Action::Press, finger, position, KeyCode::None}); }
void InputSimulator::Move(int frame, int finger, Vector2 position) { Add({frame, Action::Move, finger, position, KeyCode::None}); }
void InputSimulator::Release(int frame, int finger, Vector2 position) {
    Add({frame, Action::Release, finger, position, KeyCode::None});
}
void InputSimulator::Cancel(int frame, int finger) { Add({frame, Action::Cancel, finger, {}, KeyCode::None}); }

void InputSimulator::Tap(int frame, int finger, Vector2 position) {
    Press(frame, finger, position);
    Release(frame + 1, finger, position);
}

void InputSimulator::Drag(int frame, int finger, Vector2 from, Vector2 to, int steps) {
    Press(frame, finger, from);
    // At least one move, which also keeps the division below from being by zero. With frame 10 and
    // 4 steps: press at 10, moves at 11 to 14 (a quarter of the way each), release at 15.
    const int count = std::max(1, steps);
    for (int i = 1; i <= count; ++i) {
        Move(frame + i, finger, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(count)));
    }
    Release(frame + count + 1, finger, to);
}

void InputSimulator::KeyDown(int frame, KeyCode key) { Add({frame, Action::KeyDown, 0, {}, key}); }
void InputSimulator::KeyUp(int frame, KeyCode key) { Add({frame, Action::KeyUp, 0, {}, key}); }

int InputSimulator::pendingCount() { return static_cast<int>(Script().size()); }
void InputSimulator::Clear() { Script().clear(); }

}  // namespace engine
