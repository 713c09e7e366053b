/*
 * Installs a recording start-up in the frame and checks which steps the frame asks for, in which
 * order and how often. The start-up has to be installed before the Frame component is created,
 * because creating it already leads to InitSdk. The recorder keeps the two channel callbacks
 * instead of calling them, so a test answers for the channel by hand and then reads the call list.
 */
#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/managers/AbsFrameStartup.h"
#include "game/frame/managers/Frame.h"

namespace {

// Records what the frame asks of the game's start-up; the channel answers when the test says so.
class RecordingStartup : public AbsFrameStartup {
public:
    void InitSdk(std::function<void()> success, std::function<void()> fail) override {
        calls.push_back("InitSdk");
        channelSuccess = std::move(success);
        channelFail = std::move(fail);
    }
    void ShowFailure(const std::string& message, float) override { calls.push_back("ShowFailure " + message); }
    // Run launches the frame itself, which is why finishCount is already 1 after a successful
    // channel answer while the first level still waits for a further Launch.
    engine::Task<> Run(Frame& frame) override {
        calls.push_back("Run");
        frame.Launch();
        co_return;
    }
    void LoadFirstLevel() override { calls.push_back("LoadFirstLevel"); }
    int DeviceTier() const override { return 2; }

    std::vector<std::string> calls;
    std::function<void()> channelSuccess, channelFail;
};

class FrameStartupTest : public FrameTest {
protected:
    void TearDown() override {
        // The recorder is a local of the test body and is gone by now, so the frame must not keep
        // its address.
        Frame::SetStartup(nullptr);
        FrameTest::TearDown();
    }
    static Frame* CreateFrame() { return engine::GameObject::Create("Frame")->AddComponent<Frame>(); }
};

TEST_F(FrameStartupTest, TheFrameRunsTheInstalledStepsOnceEachAndGatesTheFirstLevel) {
    RecordingStartup startup;
    Frame::SetStartup(&startup);
    Frame* frame = CreateFrame();
    EXPECT_EQ(startup.calls, (std::vector<std::string>{"InitSdk"}));

    startup.channelSuccess();
    startup.channelSuccess();  // a second answer changes nothing
    startup.channelFail();
    EXPECT_EQ(startup.calls, (std::vector<std::string>{"InitSdk", "Run"}));
    EXPECT_EQ(frame->finishCount, 1);

    frame->Launch();  // the remote configuration's answer
    frame->Launch();
    EXPECT_EQ(startup.calls, (std::vector<std::string>{"InitSdk", "Run", "LoadFirstLevel"}));
    EXPECT_EQ(Frame::fpsLevel(), 2);
}

TEST_F(FrameStartupTest, AFailedChannelIsShownThroughTheStartup) {
    RecordingStartup startup;
    Frame::SetStartup(&startup);
    CreateFrame();
    startup.channelFail();
    startup.channelSuccess();  // too late: the start-up has stopped
    EXPECT_EQ(startup.calls, (std::vector<std::string>{"InitSdk", "ShowFailure 渠道初始化失败，请重新启动游戏"}));
}

TEST_F(FrameStartupTest, WithoutTheGamesStartupTheFrameLogsAnErrorAndStartsNothing) {
    Frame* frame = CreateFrame();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no start-up sequence is installed"));
    frame->Launch();
    frame->Launch();
    EXPECT_EQ(frame->finishCount, 2);
    // Without a start-up there is no DeviceTier to read, and the level is still 0 after both
    // launches.
    EXPECT_EQ(Frame::fpsLevel(), 0);
}

}  // namespace
