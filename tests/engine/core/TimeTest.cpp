/*
 * Checks how frame time turns into game time, fixed steps and the quit callback. The length of a
 * frame is clamped and scaled before it is gathered for fixed steps, so the tests vary frame
 * length and time scale and count what comes out.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct FixedCounter : Component {
    int steps = 0;
    float seenDelta = 0.0f;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
    }
};

}  // namespace

TEST_F(CoreTest, FixedStepsPerFrameFollowScaledAccumulatedTime) {
    struct Case {
        double frameTime;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Steps are the whole multiples of 0.02 s in the gathered time: the clamped long frame gives
    // 0.333 / 0.02 = 16.7, hence 16.
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 6, 5},   // 0.1 s: exactly five steps despite rounding
        {1.0 / 30.0, 1.0f, 3, 5},   // 0.1 s in bigger frames
        {0.02, 1.0f, 10, 10},       // one step a frame
        {0.05, 1.0f, 2, 5},         // 2.5 steps, then the rest completes the third
        {1.0 / 60.0, 0.5f, 12, 5},  // half speed: 0.1 s of game time
        {1.0 / 60.0, 0.0f, 30, 0},  // paused
        {1.0, 1.0f, 1, 16},         // a long frame is clamped to maximumDeltaTime (1/3 s)
    };
    for (const Case& c : cases) {
        // Clears gathered time and objects, so no case inherits a part step from the one before.
        Runtime::Reset();
        auto* counter = GameObject::Create("fixed")->AddComponent<FixedCounter>();
        // A frame of no length lets the component start without adding time to the count.
        Runtime::Step(0.0);  // Start
        Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) Runtime::Step(c.frameTime);
        EXPECT_EQ(counter->steps, c.expectedSteps)
            << "frame " << c.frameTime << " s x" << c.frames << " at scale " << c.timeScale;
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f) << "deltaTime reads the fixed step";
        }
    }
}

TEST_F(CoreTest, TimeAdvancesScaledAndUnscaled) {
    Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::time(), 0.5, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 120.0, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
    // At half speed a step of 0.02 s game time takes 0.02 / 0.5 = 0.04 s of real time.
    EXPECT_NEAR(Time::fixedUnscaledDeltaTime(), 0.04, 1e-6);
}

TEST_F(CoreTest, QuitRunsOnApplicationQuitAtTheEndOfTheFrame) {
    struct Quitter : Component {
        int quits = 0;
        void Update() override { Application::Quit(); }
        void OnApplicationQuit() override { ++quits; }
    };
    auto* q = GameObject::Create("q")->AddComponent<Quitter>();
    // Quit is requested in both frames, but the callback runs once.
    Frames(2);
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_EQ(q->quits, 1);
}
