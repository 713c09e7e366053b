/*
 * Steps frames by hand and checks when MonoAssist runs the work given to it: events, timed and
 * counted actions, the fixed step, the frame-rate reading, the on-screen readout and the quit
 * handling. At the usual frame time of 1/60 s a wait in seconds becomes a number of frames, and
 * the expected counts rest on that. SetUp creates the component and keeps it in a field, and
 * handlers write to a shared log so that their order can be compared.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Gui.h"
#include "game/frame/managers/MonoAssist.h"

namespace {

class MonoAssistTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::GameObject::Create("MonoAssist")->AddComponent<MonoAssist>();
        assist = MonoAssist::Instance();
    }

    // Frames until `done` holds, at most `limit`; the number of frames stepped.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested after a step and not before the first one, so the smallest
        // result is 1. Reaching the limit gives -1, which the callers' range checks reject.
        for (int frame = 1; frame <= limit; ++frame) {
            engine::Runtime::Step();
            if (done()) return frame;
        }
        return -1;
    }

    MonoAssist* assist = nullptr;
    std::vector<std::string> log;
};

TEST_F(MonoAssistTest, AFrameDispatchesInItsFixedOrder) {
    auto note = [this](const char* what) { return [this, what] { log.push_back(what); }; };
    // The handlers are added in an order unlike the expected one, so the order in the log comes
    // from the dispatch and not from registration.
    assist->EventUpdate_After += Delegate<>(this, note("after"));
    assist->EventUpdateSpecialForEnemy += Delegate<>(this, note("enemy"));
    assist->EventUpdateSpecialForCharacter += Delegate<>(this, note("character"));
    assist->EventUpdate += Delegate<>(this, note("update"));
    assist->AddOnceUpdate(note("once"));
    assist->AddCountUpdate(1, note("counted"), 0);
    // The finish callback may be null, in contrast to the action of AddOneTimeAction.
    assist->AddOneTimeKeepExecute(1, [this](float) { log.push_back("keep"); }, nullptr);
    assist->AddOneTimeAction(0, note("one-time"));
    assist->AddOnceLateUpdate(note("late once"));
    assist->EventLateUpdate += Delegate<>(this, note("late"));

    Frames(1);

    EXPECT_EQ(log, (std::vector<std::string>{"update", "character", "enemy", "after", "one-time", "keep", "counted",
                                             "once", "late", "late once"}));
}

TEST_F(MonoAssistTest, OneTimeActionsWaitTheirTime) {
    int zero = 0, later = 0;
    assist->AddOneTimeAction(0, [&] { ++zero; });
    assist->AddOneTimeAction(0.1f, [&] { ++later; });
    EXPECT_EQ(zero, 0);  // not before the next update

    Frames(1);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(later, 0);
    // At 60 frames a second, 0.1 s is six frames. With the first frame that makes seven, which
    // leaves one frame of room for rounding.
    Frames(6);
    EXPECT_EQ(later, 1);
    // More frames are stepped to show that an action which has run does not run again.
    Frames(5);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(assist->OneTimeActionList.empty());
}

TEST_F(MonoAssistTest, AZeroDelayAddedByAOneTimeActionRunsInTheSameWalk) {
    int frameOfInner = -1;
    assist->AddOneTimeAction(0, [&] {
        // The inner action is added while the list is being walked, so the walk has to cope with a
        // list that grows under it.
        assist->AddOneTimeAction(0, [&] { frameOfInner = engine::Time::frameCount(); });
    });
    Frames(1);
    EXPECT_EQ(frameOfInner, engine::Time::frameCount());
}

TEST_F(MonoAssistTest, TimeScaleZeroHoldsGameTimeActionsButNotRealTimeOnes) {
    bool game = false, real = false;
    assist->AddOneTimeAction(1, [&] { game = true; });
    // The last argument makes the action count real time; without it the wait follows the scaled
    // game time.
    assist->AddOneTimeAction(1, [&] { real = true; }, true);
    engine::Time::SetTimeScale(0);

    const int realFrame = FramesUntil([&] { return real; }, 120);
    // One second is 60 frames, and a frame either way allows for rounding in the summed frame
    // times.
    EXPECT_GE(realFrame, 59);
    EXPECT_LE(realFrame, 61);
    // Two more seconds of frames add no game time while the scale is 0, so the one-second wait
    // does not move on.
    Frames(120);
    EXPECT_FALSE(game);

    engine::Time::SetTimeScale(1);
    EXPECT_GT(FramesUntil([&] { return game; }, 120), 0);
}

TEST_F(MonoAssistTest, CountedActionsRunOnTheirFrames) {
    struct Case {
        int count, gap;
        std::vector<int> runFrames;
        int goneAfterFrame;
    };
    // The gap is a wait before the first run and not a pause between runs: count 2 with gap 5 runs
    // on frames 5 and 6. Gaps 0 and 1 both start on frame 1. The entry leaves the list one frame
    // after its last run, and with count 0 on the first frame.
    const Case cases[] = {
        {3, 0, {1, 2, 3}, 4},
        {2, 5, {5, 6}, 7},
        {1, 1, {1}, 2},
        {0, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " gap " << c.gap);
        std::vector<int> ran;
        // The action captures this variable by reference and the loop below counts with it, so
        // each run notes the frame it happened in.
        int frame = 0;
        assist->AddCountUpdate(c.count, [&] { ran.push_back(frame); }, c.gap);
        int goneAt = -1;
        // Ten frames are more than the longest case needs, so a late extra run would be noticed
        // and nothing is left over for the next case.
        for (frame = 1; frame <= 10; ++frame) {
            engine::Runtime::Step();
            if (goneAt < 0 && assist->CountUpdateActionList.empty()) goneAt = frame;
        }
        EXPECT_EQ(ran, c.runFrames);
        EXPECT_EQ(goneAt, c.goneAfterFrame);
    }
}

TEST_F(MonoAssistTest, OnceUpdatesRunLastPushedFirstAtTheEndOfTheDispatch) {
    assist->AddOnceUpdate([&] { log.push_back("first pushed"); });
    assist->AddOnceUpdate([&] { log.push_back("second pushed"); });
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second pushed", "first pushed"}));

    log.clear();
    int pushedAtFrame = -1;
    assist->EventUpdate += Delegate<>(this, [&] {
        // EventUpdate is raised again in later frames; the guard keeps the handler from pushing a
        // second set.
        if (pushedAtFrame >= 0) return;
        pushedAtFrame = engine::Time::frameCount();
        assist->AddOnceUpdate([&] { log.push_back("a"); });
        assist->AddOnceUpdate([&] {
            log.push_back("b");
            assist->AddOnceUpdate([&] { log.push_back("pushed while draining"); });
        });
    });
    Frames(1);
    // The pushes behave as a stack: b lies on top of a and runs first, the action it pushes lands
    // on top again, and a comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "pushed while draining", "a"}));
}

TEST_F(MonoAssistTest, KeepExecuteUpdatesForItsDurationThenFinishesOnce) {
    int updates = 0, finishes = 0;
    float lastDelta = 0;
    assist->AddOneTimeKeepExecute(
        0.3f,
        [&](float dt) {
            ++updates;
            lastDelta = dt;
        },
        [&] { ++finishes; });
    Frames(30);
    // At 60 frames a second, 0.3 s is 18 frames. Rounding decides whether the 18th still counts as
    // an update, so 17 is accepted too.
    EXPECT_GE(updates, 17);
    EXPECT_LE(updates, 18);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(lastDelta, 1.0f / 60.0f);
    EXPECT_TRUE(assist->OneTimeActionKeepExcuteList.empty());
}

TEST_F(MonoAssistTest, FixedStepRunsItsTimedActionsBeforeTheFixedEvent) {
    int steps = 0;
    float delta = 0;
    bool finished = false;
    assist->AddOneTimeKeepExecuteForFixedUpdate(
        0.1f,
        [&](float dt) {
            log.push_back("timed");
            delta = dt;
        },
        [&] { finished = true; });
    assist->EventFixedUpdate += Delegate<>(this, [&] {
        ++steps;
        log.push_back("fixed");
    });
    Frames(12);  // 0.2 s: ten steps of 0.02 s
    // The two entries read below must exist; a failed assertion ends the test before the log is
    // indexed.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "timed");
    EXPECT_EQ(log[1], "fixed");
    EXPECT_FLOAT_EQ(delta, 0.02f);
    // The timed action lasts 0.1 s, which is five fixed steps, so it is over well within the ten
    // stepped here.
    EXPECT_TRUE(finished);
    EXPECT_GE(steps, 9);
}

TEST_F(MonoAssistTest, RemovingAnEventHandlerStopsIt) {
    int calls = 0;
    struct Counter {
        int* calls;
        void Tick() { ++*calls; }
    } counter{&calls};
    assist->EventUpdate += Delegate<>(&counter, &Counter::Tick);
    Frames(1);
    // A new delegate built from the same object and method matches the one added, so the caller
    // need not keep the first.
    assist->EventUpdate -= Delegate<>(&counter, &Counter::Tick);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(MonoAssistTest, FrameRateIsMeasuredOverHalfSecondWindowsAndFreezesAtTimeScaleZero) {
    Frames(30);
    EXPECT_FLOAT_EQ(assist->realtimeFPS, 60.0f);
    EXPECT_FLOAT_EQ(assist->RealTimeFPS(), 60.0f);

    // At 1/30 s a frame, 15 frames fill the same half-second window that took 30 frames before.
    engine::Time::SetFrameTime(1.0 / 30.0);
    Frames(15);
    EXPECT_FLOAT_EQ(assist->realtimeFPS, 30.0f);

    engine::Time::SetTimeScale(0);
    Frames(60);
    // The last reading is kept while game time stands still; it does not drop to 0.
    EXPECT_FLOAT_EQ(assist->realtimeFPS, 30.0f);
}

TEST_F(MonoAssistTest, MarkedReadingsAverage) {
    assist->MarkFps(false);
    EXPECT_TRUE(assist->isFpsMarkCounting());
    for (float fps : {60.0f, 50.0f, 55.0f}) assist->mark.Add(fps);
    assist->MarkFps(true);  // already counting: keeps the samples
    // The average is (60 + 50 + 55) / 3 = 55. The gap is the mean distance between neighbouring
    // samples: 10 and 5 give 7.5.
    EXPECT_FLOAT_EQ(assist->GetFpsMarkAvg(), 55.0f);
    EXPECT_FLOAT_EQ(assist->GetFPSMarkAvgGap(), 7.5f);

    assist->EndMark();
    EXPECT_FALSE(assist->isFpsMarkCounting());
    EXPECT_FLOAT_EQ(assist->GetFpsMarkAvg(), 0.0f);  // no sample left
    assist->MarkFps(false);
    assist->mark.Add(42);
    EXPECT_FLOAT_EQ(assist->GetFPSMarkAvgGap(), 0.0f);  // one sample has no gap

    // While marking, every window's reading is a sample.
    assist->MarkFps(false);
    // MarkFps(false) starts over even while counting, so the 42 is gone. Sixty frames are two
    // half-second windows and give two samples.
    Frames(60);
    EXPECT_EQ(assist->mark.Count, 2);
    EXPECT_FLOAT_EQ(assist->GetFpsMarkAvg(), 60.0f);
}

TEST(MonoAssistReadoutTest, ColourBlendsFromRedToGreenUpToSixty) {
    // At 30 the blend is halfway and both channels are 127.5, rounded up to 128, which is 80 in
    // hex. Readings above 60 are held at full green.
    const std::pair<float, const char*> cases[] = {
        {0, "#FF0000"}, {30, "#808000"}, {60, "#00FF00"}, {75, "#00FF00"},
    };
    for (const auto& [fps, hex] : cases) EXPECT_EQ(MonoAssist::FpsColorHex(fps), hex) << fps;
}

class RecordingGui : public engine::GuiBackend {
public:
    void Label(const engine::Rect& position, std::string_view richText) override {
        // A string_view does not own its characters, and the labels are read after the frame has
        // ended, so the text is copied.
        labels.push_back({position, std::string(richText)});
    }
    bool Button(const engine::Rect&, std::string_view) override { return false; }
    void LogConsole(std::span<const engine::LogEntry>, bool&) override {}
    std::vector<std::pair<engine::Rect, std::string>> labels;
};

TEST_F(MonoAssistTest, GuiPassDrawsTheReadoutOnlyWhenShown) {
    RecordingGui gui;
    engine::Gui::SetBackend(&gui);
    engine::Settings::Set("debug-gui", "false");  // the readout is no debug overlay: shipped builds show it too
    int guiEvents = 0;
    assist->EventGUI += Delegate<>(this, [&] { ++guiEvents; });
    // EventGUI is held back together with the readout while isShowFPS is off. These 30 frames also
    // fill the first half-second window, which supplies the 60 in the label below.
    Frames(30);
    EXPECT_TRUE(gui.labels.empty());
    EXPECT_EQ(guiEvents, 0);

    assist->isShowFPS = true;
    assist->SetExtraString("extra");
    Frames(1);
    // The backend is taken out before the assertions, because a failed ASSERT returns at once and
    // would leave the engine with the address of a local object.
    engine::Gui::SetBackend(nullptr);

    ASSERT_EQ(gui.labels.size(), 2u);
    EXPECT_EQ(gui.labels[0].second, "<size=45><color=white>帧数：<color=#00FF00>60</color></color></size>");
    EXPECT_LE(gui.labels[0].first.y + 45, 60) << "its 45 px text stays in the top strip the screens keep clear";
    EXPECT_EQ(gui.labels[1].second, "extra");
    EXPECT_FLOAT_EQ(gui.labels[1].first.width, 1000);
    EXPECT_EQ(guiEvents, 1);

    // The text is kept between frames, but a new reading makes a new one.
    assist->realtimeFPS = 30;
    EXPECT_EQ(assist->FpsLabelText(), "<size=45><color=white>帧数：<color=#808000>30</color></color></size>");
}

TEST_F(MonoAssistTest, QuitWritesTheMarkerThenRaisesTheQuitEvent) {
    bool quitRaised = false;
    assist->EventAppQuit += Delegate<>(this, [&] { quitRaised = true; });
    engine::Application::Quit();

    EXPECT_TRUE(quitRaised);
    // Binary mode keeps the bytes as they were written, so the comparison is not changed by
    // line-end conversion.
    std::ifstream marker(engine::DataFolder::Path() / MonoAssist::QuitMarkerFile, std::ios::binary);
    std::stringstream text;
    text << marker.rdbuf();
    EXPECT_EQ(text.str(), "崩溃测试");
}

TEST_F(MonoAssistTest, AFailedMarkerWriteIsLoggedAndTheQuitEventStillRaised) {
    // A data folder below a plain file can be neither created nor written.
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary, so the plain file is written and closed when this statement ends,
    // before it is used as a parent folder.
    std::ofstream(dataDir / "not-a-folder") << "x";
    engine::Settings::Set("data-dir", (dataDir / "not-a-folder" / "data").string());
    engine::DataFolder::Reset();

    bool quitRaised = false;
    assist->EventAppQuit += Delegate<>(this, [&] { quitRaised = true; });
    engine::Application::Quit();

    EXPECT_TRUE(quitRaised);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "cannot write the quit marker"));
}

TEST_F(MonoAssistTest, AOneTimeActionNeedsAnAction) {
    // A missing action is refused when it is added, in the caller's own call, and not later when
    // its time comes.
    EXPECT_THROW(assist->AddOneTimeAction(1, nullptr), std::invalid_argument);
}

}  // namespace
