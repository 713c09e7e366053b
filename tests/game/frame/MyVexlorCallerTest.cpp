/*
 * Steps whole engine frames against a recording GUI backend and a clock moved by hand, to check a
 * button that opens a log viewer after three quick clicks. Each test sets flags or queues a click,
 * runs a frame, then reads what was drawn and whether the viewer is shown. The fixture puts the
 * caller and the viewer on one object, and the caller is expected to find that viewer itself.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Gui.h"
#include "engine/platform/LogViewer.h"
#include "engine/platform/Settings.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/utilities/MyVexlorCaller.h"

using engine::DateTime;
using namespace std::chrono_literals;

namespace {

// Records what the GUI passes draw; a queued click presses the next button drawn.
class RecordingGui : public engine::GuiBackend {
public:
    void Label(const engine::Rect&, std::string_view) override {}
    // A queued click is used up by the first button drawn, so it cannot press two buttons. If no
    // button is drawn, it stays queued for a later frame.
    bool Button(const engine::Rect& position, std::string_view text) override {
        buttons.push_back({position, std::string(text)});
        const bool click = clicks > 0;
        if (click) --clicks;
        return click;
    }
    void LogConsole(std::span<const engine::LogEntry> entries, bool& open) override {
        // The line count is that of the latest pass, while the pass counter adds up over the whole
        // test.
        consoleLines = entries.size();
        ++consolePasses;
        if (closeConsole) open = false;
    }

    struct Drawn {
        engine::Rect position;
        std::string text;
    };
    std::vector<Drawn> buttons;
    int clicks = 0;
    std::size_t consoleLines = 0;
    int consolePasses = 0;
    bool closeConsole = false;
};

class LogButton : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::Settings::Set("debug-gui", "1");
        engine::Gui::SetBackend(&gui);
        // The clock reads the member on every call, so moving it changes the time at once. It
        // captures the fixture, hence the reset in TearDown.
        DateTime::SetClock([this] { return now; });
        auto* object = engine::GameObject::Create("Reporter");
        viewer = object->AddComponent<engine::LogViewer>();
        caller = object->AddComponent<MyVexlorCaller>();
        caller->isEnable = true;
    }
    void TearDown() override {
        FrameTest::TearDown();
        // The backend is a member of the fixture, so the engine must let go of it before the
        // fixture is destroyed.
        engine::Gui::SetBackend(nullptr);
        DateTime::SetClock({});
    }
    // One frame with a click on the button, `after` past the previous click.
    void ClickAfter(std::chrono::milliseconds after) {
        now += after;
        gui.clicks = 1;
        engine::Runtime::Step();
    }

    RecordingGui gui;
    std::chrono::system_clock::time_point now = std::chrono::sys_days(std::chrono::year{2024} / 1 / 1);
    engine::LogViewer* viewer = nullptr;
    MyVexlorCaller* caller = nullptr;
};

TEST_F(LogButton, IsDrawnAtItsPlaceWhileTheViewerIsHidden) {
    engine::Runtime::Step();
    ASSERT_EQ(gui.buttons.size(), 1u);
    EXPECT_EQ(gui.buttons[0].text, "看Log");
    EXPECT_FLOAT_EQ(gui.buttons[0].position.width, 200);
    EXPECT_FLOAT_EQ(gui.buttons[0].position.height, 50);
    EXPECT_EQ(caller->vexlor.get(), viewer);
}

TEST_F(LogButton, ThreeClicksWithinOneAndAHalfSecondsOpenTheViewer) {
    ClickAfter(0ms);
    ClickAfter(500ms);
    EXPECT_FALSE(viewer->isShown());
    // The clicks fall at 0, 500 and 1000 ms, so the third is inside the 1.5 s limit. Opening also
    // sets the count back to zero.
    ClickAfter(500ms);
    EXPECT_TRUE(viewer->isShown());
    EXPECT_EQ(caller->hitCount, 0);

    const std::size_t drawn = gui.buttons.size();
    engine::Runtime::Step();
    EXPECT_EQ(gui.buttons.size(), drawn) << "no button while the viewer is open";
    EXPECT_EQ(gui.consolePasses, 1);
}

TEST_F(LogButton, ASlowSeriesStartsOver) {
    ClickAfter(0ms);
    ClickAfter(1000ms);
    ClickAfter(800ms);  // 1.8 s after the first click
    EXPECT_FALSE(viewer->isShown());
    // The late click is not lost: it becomes click one of a new series that starts at its own
    // time, 1.8 s. The next two, at 2.5 and 3.2 s, complete that series.
    EXPECT_EQ(caller->hitCount, 1);
    EXPECT_EQ(caller->time, DateTime::Now());
    ClickAfter(700ms);
    ClickAfter(700ms);  // 1.4 s into the new series
    EXPECT_TRUE(viewer->isShown());
}

TEST_F(LogButton, NotDrawnWhenDisabledOrOffInThisBuild) {
    caller->isEnable = false;
    engine::Runtime::Step();
    EXPECT_TRUE(gui.buttons.empty());

    caller->isEnable = true;
    engine::Settings::Set("debug-gui", "0");
    engine::Runtime::Step();
#ifdef NDEBUG
    EXPECT_TRUE(gui.buttons.empty()) << "release builds need the setting";
#else
    // Recorded buttons add up over frames, so this one button comes from the second frame alone.
    EXPECT_EQ(gui.buttons.size(), 1u);
#endif
}

TEST_F(LogButton, TheDispatcherSwitchesItFromItsSceneValue) {
    for (bool isNeedVexlor : {true, false}) {
        // Starting from the opposite value proves that the dispatcher wrote the flag.
        caller->isEnable = !isNeedVexlor;
        auto* object = engine::GameObject::Create("MonoAssist");
        // The fields are filled in while the object is inactive, so they are set before activation
        // applies them. No frame is needed before the check.
        object->SetActive(false);
        auto* assist = object->AddComponent<MonoAssist>();
        assist->isNeedVexlor = isNeedVexlor;
        assist->ReportCaller = caller;
        object->SetActive(true);
        EXPECT_EQ(caller->isEnable, isNeedVexlor);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(LogButton, ClosingTheConsoleHidesTheViewer) {
    viewer->Show();
    engine::Log::Info("a line for the console");
    gui.closeConsole = true;
    engine::Runtime::Step();
    EXPECT_GT(gui.consoleLines, 0u);
    EXPECT_FALSE(viewer->isShown());
}

}  // namespace
