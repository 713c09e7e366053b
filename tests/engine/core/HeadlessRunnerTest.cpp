/*
 * Checks how many frames a headless run lasts and how it ends. Each case sets one limit or a quit
 * frame, runs to the end, and then expects the quit hook to have been called and the objects to be
 * gone.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Application.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"

using namespace engine;

TEST_F(CoreTest, HeadlessRunnerStopsAtTheAskedLengthQuitOrCap) {
    struct Case {
        HeadlessRunner::Options options;
        int quitAtFrame;
        std::int64_t expectedFrames;
    };
    // Cases without a frame time run at 60 frames a second: 2 s make 120 frames and the 3 s cap
    // makes 180. With 0.1 s frames, 1 s makes 10.
    const Case cases[] = {
        {{.frames = 10}, -1, 10},
        {{.seconds = 2.0}, -1, 120},
        {{.seconds = 1.0, .frameTime = 0.1}, -1, 10},
        {{}, 30, 30},                     // until Application::Quit
        {{.maxSeconds = 3.0}, -1, 180},  // nobody quits: the cap
    };
    struct QuitAt : Component {
        int frame = -1;
        void Update() override {
            if (Time::frameCount() == frame) Application::Quit();
        }
    };
    for (const Case& c : cases) {
        // Starts each case with a new frame count; otherwise the quit at frame 30 would not mean
        // 30 frames.
        Runtime::Reset();
        auto* q = GameObject::Create("q")->AddComponent<QuitAt>();
        q->frame = c.quitAtFrame;
        // The plain pointer q is left dangling by the run, while a Ref can still be asked whether
        // its object exists.
        Ref<QuitAt> ref = q;
        bool heard = false;
        struct Listener : Component {
            bool* heard;
            void OnApplicationQuit() override { *heard = true; }
        };
        GameObject::Create("l")->AddComponent<Listener>()->heard = &heard;
        EXPECT_EQ(HeadlessRunner(c.options).Run(), c.expectedFrames);
        EXPECT_TRUE(heard) << "the run ends with the quit hooks";
        EXPECT_FALSE(ref) << "and every object destroyed";
    }
}
