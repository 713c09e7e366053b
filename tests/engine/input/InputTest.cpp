/*
 * Feeds raw mouse, touch and key events to Input, runs frames with Runtime::Step and checks what
 * the getters then report. Fed events wait in a queue until a Step applies them, so the tests
 * follow the order feed, step, read. InputSimulator adds a second source: it holds events under a
 * frame number and hands them over when that frame runs. Touch phases, button edges and deltas
 * describe just the frame last stepped, so a further Step changes them even with nothing fed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "support/IsolatedTest.h"

using engine::Input;
using engine::InputSimulator;
using engine::KeyCode;
using engine::Runtime;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public IsolatedTest {
protected:
    // Phase of every touch after one frame, in touch order.
    static std::vector<TouchPhase> StepPhases() {
        // The step comes first because the touch list describes the frame just run; reading before
        // it would give the previous frame's phases.
        Runtime::Step();
        std::vector<TouchPhase> phases;
        for (const engine::Touch& t : Input::touches()) phases.push_back(t.phase);
        return phases;
    }
};

using Phases = std::vector<TouchPhase>;

TEST_F(InputTest, LeftMouseButtonIsFingerZeroThroughItsPhases) {
    Input::FeedMouseButton(0, true, {100, 200});
    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::FeedMouseMove({110, 190});
    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Moved});
    // The delta is measured from the last frame: 110 - 100 = 10 and 190 - 200 = -10. rawPosition
    // stays at the press point.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    EXPECT_EQ(Input::GetTouch(0).rawPosition, Vector2(100, 200));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // Nothing was fed before this step, so the held touch turns Stationary and its delta drops to
    // zero.
    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Stationary});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // The release also carries a new position. It shows up as Ended at that point, with no Moved
    // frame in between.
    Input::FeedMouseButton(0, false, {120, 190});
    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(120, 190));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is listed for one frame only, while the mouse position outlives it.
    EXPECT_EQ(StepPhases(), Phases{});
    EXPECT_EQ(Input::mousePosition().x, 120.0f);
}

TEST_F(InputTest, MouseMovesWithoutAButtonMakeNoTouch) {
    Input::FeedMouseMove({5, 5});
    // Button 1 has its own down state but makes no touch; button 0 does, as the test above shows.
    Input::FeedMouseButton(1, true, {5, 5});
    EXPECT_EQ(StepPhases(), Phases{});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition().y, 5.0f);
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesShowInTwoFrames) {
    // Both events arrive before the same step. If both were applied at once, a quick tap would
    // never be seen as down, so the release is held back for the following frame.
    Input::FeedTouchDown(77, {1, 1});
    Input::FeedTouchUp(77, {3, 1});
    Input::FeedKey(KeyCode::X, true);
    Input::FeedKey(KeyCode::X, false);

    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Began});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::X));

    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(3, 1));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::X));
    EXPECT_FALSE(Input::GetKey(KeyCode::X));
    EXPECT_EQ(static_cast<int>(KeyCode::X), 120);
}

TEST_F(InputTest, FingerIdsAreTheSmallestFreeAndCancelIsItsOwnPhase) {
    Input::FeedTouchDown(1001, {0, 0});
    Input::FeedTouchDown(1002, {50, 0});
    Runtime::Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // A cancelled touch stays listed for one frame, as an ended one does, and its id becomes free
    // after that.
    Input::FeedTouchCancel(1001);
    EXPECT_EQ(StepPhases(), (Phases{TouchPhase::Canceled, TouchPhase::Stationary}));

    Input::FeedTouchDown(1003, {9, 9});
    Runtime::Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes an index, not a finger id. The older touch, id 1, has moved up to index 0,
    // and the new one sits behind it with the reused id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed id 0 is handed out again";
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
}

TEST_F(InputTest, ScriptedDragFeedsItsFramesInOrder) {
    // Frame numbers count from the first Step, which is frame 1.
    InputSimulator::Drag(2, 0, {0, 0}, {90, 0}, 3);
    // One press at frame 2, moves at frames 3, 4 and 5, and a release at frame 6 make five events.
    EXPECT_EQ(InputSimulator::pendingCount(), 5);

    std::vector<Phases> seen;
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        seen.push_back(StepPhases());
        // -1 marks a frame without a touch. The three moves cover 90 units in steps of 30, and the
        // release repeats the last position.
        xs.push_back(Input::touchCount() ? Input::GetTouch(0).position.x : -1.0f);
    }
    EXPECT_EQ(seen, (std::vector<Phases>{{}, {TouchPhase::Began}, {TouchPhase::Moved}, {TouchPhase::Moved},
                                        {TouchPhase::Moved}, {TouchPhase::Ended}, {}}));
    EXPECT_EQ(xs, (std::vector<float>{-1, 0, 30, 60, 90, 90, -1}));
    EXPECT_EQ(InputSimulator::pendingCount(), 0);
}

TEST_F(InputTest, ScriptedKeysAndTapsForPastFramesComeAtTheNextFrame) {
    Runtime::Step();
    Runtime::Step();
    // Two frames have already run, so frame 1 is past. Overdue events are not dropped but come at
    // the next step, and the late tap still spreads its press and release over two frames.
    InputSimulator::KeyDown(1, KeyCode::Escape);
    InputSimulator::Tap(1, 4, {7, 8});
    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Began});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(StepPhases(), Phases{TouchPhase::Ended});
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

class FixedReader : public engine::Component {
public:
    // Records one entry per fixed step, so the length of counts also tells how many steps ran.
    void FixedUpdate() override { counts.push_back(Input::touchCount()); }
    std::vector<int> counts;
};

TEST_F(InputTest, TheFrameStateIsReadableInEveryFixedStep) {
    auto* reader = engine::GameObject::Create("reader")->AddComponent<FixedReader>();
    Runtime::Step(0.01);  // started, no fixed step yet
    Input::FeedTouchDown(5, {1, 2});
    // The leftover 0.01 s plus 0.04 s gives two steps with 0.01 s to spare. Both see the touch, so
    // the events must be applied before the fixed steps of their frame.
    Runtime::Step(0.04);  // 0.05 s in all: two 0.02 s fixed steps
    EXPECT_EQ(reader->counts, (std::vector<int>{1, 1}));
}

TEST_F(InputTest, ResetForgetsEverything) {
    Input::FeedTouchDown(5, {1, 2});
    Runtime::Step();
    // Left unstepped on purpose, so that Reset has a waiting event to drop as well as a live touch
    // and a scheduled press. The Step after Reset would bring the key down if the queue had
    // survived.
    Input::FeedKey(KeyCode::A, true);
    InputSimulator::Press(50, 0, {0, 0});
    Runtime::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(InputSimulator::pendingCount(), 0);
    Runtime::Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

}  // namespace
