/*
 * Turns raw touch, mouse and key events into a picture of input that holds still for a frame. The
 * Feed functions only queue events; Update, meant to run once a frame, clears the last frame's
 * down and up marks, applies the queue and rebuilds the touch list that the getters read. An event
 * that would hide an earlier change of the same source waits for the next Update, so short taps
 * and clicks are still seen. The left mouse button also acts as a finger. The mutex covers the
 * queue alone, so Update, Clear and the getters belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

enum class EventKind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseButton, Key };

// The Feed functions fill this by position in braces, so the order of the fields matters. Which
// fields count depends on `kind`.
struct Event {
    EventKind kind;
    std::int64_t source = 0;
    Vector2 position;
    int button = 0;
    bool down = false;
    KeyCode key = KeyCode::None;
};

// The mouse's left button, seen as a finger.
constexpr std::int64_t MouseSource = std::numeric_limits<std::int64_t>::min();
// Buttons 0 to 2 are known. Events for others are dropped, and the getters answer false for them.
constexpr int MouseButtons = 3;

// rawPosition stays where the finger landed, and lastFramePosition is where the previous Update
// left it. lastChange is the time of its last phase other than Stationary. An ended finger stays
// listed until the next Update so that its last phase can be reported.
struct Finger {
    std::int64_t source;
    int fingerId;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 lastFramePosition;
    double lastChange;
    bool began = false;
    bool ended = false;
    bool canceled = false;
};

// The held sets last until a release; the down and up sets last from one Update to the next.
struct InputState {
    std::mutex queueMutex;
    std::vector<Event> queue;

    std::vector<Finger> fingers;  // in the order they touched
    std::vector<Touch> touches;
    Vector2 mousePosition;
    std::array<bool, MouseButtons> mouseHeld{};
    std::array<bool, MouseButtons> mouseDown{};
    std::array<bool, MouseButtons> mouseUp{};
    std::set<KeyCode> keysHeld;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysUp;
};

InputState& State() {
    static InputState s;
    return s;
}

// The variable exists for its initializer, which registers Clear as a reset callback during static
// initialization.
const bool resetRegistered = [] {
    Runtime::OnReset([] { Input::Clear(); });
    return true;
}();

void Push(Event event) {
    InputState& s = State();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back(event);
}

// Skips ended fingers, so a source that lifted isn't taken as still down while its entry remains.
Finger* FindFinger(std::int64_t source) {
    for (Finger& f : State().fingers) {
        if (f.source == source && !f.ended) return &f;
    }
    return nullptr;
}

bool EndedThisFrame(std::int64_t source) {
    for (const Finger& f : State().fingers) {
        if (f.source == source && f.ended) return true;
    }
    return false;
}

// Gives the lowest number not in use: with 0 and 2 taken, 1. An ended finger keeps its number
// until the next Update removes it, so no two entries in one frame share one.
int FreeFingerId() {
    const std::vector<Finger>& fingers = State().fingers;
    for (int id = 0;; ++id) {
        if (std::none_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.fingerId == id; })) {
            return id;
        }
    }
}

// Applies one finger event; false when it must wait for the next frame (the finger already began or ended
// in this one).
bool ApplyTouch(EventKind kind, std::int64_t source, Vector2 position, double now) {
    InputState& s = State();
    Finger* finger = FindFinger(source);
    switch (kind) {
        case EventKind::TouchDown:
            if (finger) return true;  // already down: nothing new
            // The old finger must show its Ended or Canceled phase first, so the new touch waits a
            // frame.
            if (EndedThisFrame(source)) return false;
            // The landing point fills all three positions, and the final true is `began`.
            s.fingers.push_back(Finger{source, FreeFingerId(), position, position, position, now, true});
            return true;
        case EventKind::TouchMove:
            // Several moves in one frame leave just the last position. A move without a finger
            // down is dropped.
            if (finger) finger->position = position;
            return true;
        case EventKind::TouchUp:
        case EventKind::TouchCancel:
            if (!finger) return true;
            // A finger that landed in this frame can't end in it, or its Began phase would never
            // be seen.
            if (finger->began) return false;
            // A cancel carries no position of its own, so the finger keeps its last one.
            if (kind == EventKind::TouchUp) finger->position = position;
            finger->ended = true;
            finger->canceled = kind == EventKind::TouchCancel;
            return true;
        default:
            return true;
    }
}

// Returns false when the event must wait, true when it was applied or has nothing to change. The
// finger is tried before the button's flags change, so a waiting event leaves those flags
// untouched.
bool ApplyMouseButton(const Event& e, double now) {
    InputState& s = State();
    if (e.button < 0 || e.button >= MouseButtons) return true;
    s.mousePosition = e.position;
    const auto b = static_cast<std::size_t>(e.button);
    if (e.down) {
        if (s.mouseHeld[b]) return true;
        // Released in this frame already: the press waits, so one frame never shows both down and
        // up for a button.
        if (s.mouseUp[b]) return false;
        if (e.button == 0 && !ApplyTouch(EventKind::TouchDown, MouseSource, e.position, now)) return false;
        s.mouseHeld[b] = true;
        s.mouseDown[b] = true;
    } else {
        if (!s.mouseHeld[b]) return true;
        if (s.mouseDown[b]) return false;
        if (e.button == 0 && !ApplyTouch(EventKind::TouchUp, MouseSource, e.position, now)) return false;
        s.mouseHeld[b] = false;
        s.mouseUp[b] = true;
    }
    return true;
}

bool ApplyKey(KeyCode key, bool down) {
    InputState& s = State();
    if (down) {
        // Repeated downs of a held key are swallowed, so GetKeyDown is true only in the frame
        // where the key was first pressed.
        if (s.keysHeld.count(key)) return true;
        if (s.keysUp.count(key)) return false;
        s.keysHeld.insert(key);
        s.keysDown.insert(key);
    } else {
        if (!s.keysHeld.count(key)) return true;
        // A press and release in the same frame are split: the key is down now and up in the next
        // frame.
        if (s.keysDown.count(key)) return false;
        s.keysHeld.erase(key);
        s.keysUp.insert(key);
    }
    return true;
}

// Events of one source keep their order: once one waits, the later ones wait with it.
std::pair<int, std::int64_t> SourceOf(const Event& e) {
    switch (e.kind) {
        case EventKind::MouseMove:
        case EventKind::MouseButton:
            // Moves and all buttons count as one source, so a move queued after a waiting click
            // can't overtake it. The first number keeps touches, mouse and keys apart even where
            // the second is equal.
            return {1, 0};
        case EventKind::Key:
            return {2, static_cast<std::int64_t>(e.key)};
        default:
            return {0, e.source};
    }
}

}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        // A bad index throws, unlike the button getters, so callers should stay below
        // touchCount().
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " out of bounds");
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return State().touches; }

Vector3 Input::mousePosition() {
    const Vector2 p = State().mousePosition;
    return {p.x, p.y, 0.0f};
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < MouseButtons && State().mouseHeld[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MouseButtons && State().mouseDown[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MouseButtons && State().mouseUp[static_cast<std::size_t>(button)];
}

bool Input::GetKey(KeyCode key) { return State().keysHeld.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().keysUp.count(key) > 0; }
bool Input::anyKey() { return !State().keysHeld.empty(); }
bool Input::anyKeyDown() { return !State().keysDown.empty(); }

// Like the other Feed functions, this may run on another thread; nothing shows in the getters
// until the next Update.
void Input::FeedTouchDown(std::int64_t sourceId, Vector2 position) {
    Push({EventKind::TouchDown, sourceId, position});
}
void Input::FeedTouchMove(std::int64_t sourceId, Vector2 position) {
    Push({EventKind::TouchMove, sourceId, position});
}
void Input::FeedTouchUp(std::int64_t sourceId, Vector2 position) { Push({EventKind::TouchUp, sourceId, position}); }
void Input::FeedTouchCancel(std::int64_t sourceId) { Push({EventKind::TouchCancel, sourceId, {}}); }
void Input::FeedMouseMove(Vector2 position) { Push({EventKind::MouseMove, MouseSource, position}); }
void Input::FeedMouseButton(int button, bool down, Vector2 position) {
    Push({EventKind::MouseButton, MouseSource, position, button, down});
}
void Input::FeedKey(KeyCode key, bool down) { Push({EventKind::Key, 0, {}, 0, down, key}); }

void Input::Update() {
    InputState& s = State();
    const double now = Time::unscaledTimeAsDouble();

    // Ended fingers were reported by the last Update. Removing them before new events are applied
    // frees their source and number for a new touch.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : s.fingers) f.began = false;
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();

    std::vector<Event> events;
    {
        std::lock_guard lock(s.queueMutex);
        // Swapping keeps the lock short, and events fed from here on wait for the next Update.
        events.swap(s.queue);
    }
    std::vector<Event> waiting;
    // Sources with a waiting event. Down, up, down from one finger in a single frame takes three:
    // the first Update applies the down and holds the rest, the second applies the up and holds
    // the last down, the third begins a new touch.
    std::set<std::pair<int, std::int64_t>> blocked;
    for (const Event& e : events) {
        const auto source = SourceOf(e);
        bool applied = false;
        if (!blocked.count(source)) {
            switch (e.kind) {
                case EventKind::MouseMove:
                    s.mousePosition = e.position;
                    // The mouse moves its finger only while the left button is held; otherwise
                    // just the pointer position changes.
                    applied = !s.mouseHeld[0] || ApplyTouch(EventKind::TouchMove, MouseSource, e.position, now);
                    break;
                case EventKind::MouseButton:
                    applied = ApplyMouseButton(e, now);
                    break;
                case EventKind::Key:
                    applied = ApplyKey(e.key, e.down);
                    break;
                default:
                    applied = ApplyTouch(e.kind, e.source, e.position, now);
                    break;
            }
        }
        if (!applied) {
            blocked.insert(source);
            waiting.push_back(e);
        }
    }
    if (!waiting.empty()) {
        std::lock_guard lock(s.queueMutex);
        // Put in front of anything fed meanwhile, so each source's events keep their order.
        s.queue.insert(s.queue.begin(), waiting.begin(), waiting.end());
    }

    s.touches.clear();
    for (Finger& f : s.fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.rawPosition = f.rawPosition;
        t.deltaPosition = f.began ? Vector2::zero() : f.position - f.lastFramePosition;
        // Compares the coordinates exactly, so even the smallest shift counts as movement.
        const bool moved = !(f.position.x == f.lastFramePosition.x && f.position.y == f.lastFramePosition.y);
        if (f.ended) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else if (f.began) {
            t.phase = TouchPhase::Began;
        } else {
            t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        // Measures from the last change, not the last frame: a finger that lands at 1.00, rests at
        // 1.02 and moves at 1.05 reports 0, 0.02 and 0.05.
        t.deltaTime = static_cast<float>(now - f.lastChange);
        if (t.phase != TouchPhase::Stationary) f.lastChange = now;
        // Stored only after the delta and phase are worked out, since both compare with the
        // previous frame's position.
        f.lastFramePosition = f.position;
        s.touches.push_back(t);
    }
}

// Held buttons and keys are dropped without an up mark, and fingers vanish without an Ended phase.
// A release that arrives later finds nothing held and so gives no up mark.
void Input::Clear() {
    InputState& s = State();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.clear();
    }
    s.fingers.clear();
    s.touches.clear();
    s.mousePosition = {};
    s.mouseHeld.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.keysHeld.clear();
    s.keysDown.clear();
    s.keysUp.clear();
}

}  // namespace engine
