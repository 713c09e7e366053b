/*
 * Exercises four small parts of the frame code through real engine objects. The settings component
 * answers from its public fields at once, while the manager and the turntable do their work as the
 * runtime is stepped, so their tests call Step themselves. Results are read back from engine-wide
 * state: the frame rate, the sleep time-out, the scene an object ended up in, and the log.
 */
#include "FrameFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Screen.h"
#include "game/frame/utilities/CarRotateCamTest.h"
#include "game/frame/managers/GameManager_2.h"
#include "game/frame/managers/GameSetting.h"
#include "game/frame/utilities/KTDebug.h"

namespace {

using SmallComponentsTest = FrameTest;

// The instance is reachable right after AddComponent, without a step. Each channel turns on
// exactly one of the five queries, and changing the field takes effect on the next call.
TEST_F(SmallComponentsTest, GameSettingChannelAndAnalyticsQueries) {
    auto* setting = engine::GameObject::Create("GameSetting")->AddComponent<GameSetting>();
    EXPECT_EQ(GameSetting::Instance(), setting);
    struct Case { ChannelType channel; bool android, ios, weiXin, tikTok, noAd; };
    for (const Case c : {Case{ChannelType::Android, true, false, false, false, false},
                         Case{ChannelType::Ios, false, true, false, false, false},
                         Case{ChannelType::WeiXin, false, false, true, false, false},
                         Case{ChannelType::TiKTok, false, false, false, true, false},
                         Case{ChannelType::NoAd, false, false, false, false, true}}) {
        setting->appChannelType = c.channel;
        EXPECT_EQ(setting->IsAndroid(), c.android);
        EXPECT_EQ(setting->IsIos(), c.ios);
        EXPECT_EQ(setting->IsWeiXin(), c.weiXin);
        EXPECT_EQ(setting->IsTiKTok(), c.tikTok);
        EXPECT_EQ(setting->IsNoAd(), c.noAd);
    }
    EXPECT_FALSE(setting->isGravityEngine());
    setting->analyticsType = AnalyticsType::GravityEngine;
    EXPECT_TRUE(setting->isGravityEngine());
}

TEST_F(SmallComponentsTest, GameManager2StartKeepsTheScreenOnAtSixtyFramesAndPersists) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager_2>();
    // Adding the component does not yet publish the instance; the first step does, along with the
    // frame rate, sleep and scene changes. Runtime::Reset empties it again.
    EXPECT_FALSE(GameManager_2::MonoInstance);
    engine::Runtime::Step();
    EXPECT_EQ(GameManager_2::MonoInstance.get(), manager);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(manager->gameObject()->scene(), engine::SceneManager::PersistentScene());
    engine::Runtime::Reset();
    EXPECT_FALSE(GameManager_2::MonoInstance);
}

TEST_F(SmallComponentsTest, CarRotateCamTestTurnsAboutZTwentyDegreesPerSecondAndStartsOverEachTurn) {
    auto* object = engine::GameObject::Create("Turntable");
    object->transform()->SetEulerAngles({0, 0, 0});
    object->AddComponent<CarRotateCamTest>();
    auto stepSeconds = [](double seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole step: 4.5 seconds give 270 steps
        // of 1/60 second, and 270 / 60 × 20 degrees is the 90 expected below.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine::Runtime::Step(1.0 / 60);
    };
    stepSeconds(4.5);
    EXPECT_NEAR(object->transform()->eulerAngles().z, 90, 0.5);
    stepSeconds(18);  // one more full turn
    EXPECT_NEAR(object->transform()->eulerAngles().z, 90, 0.5);
    EXPECT_NEAR(object->transform()->eulerAngles().x, 0, 0.01);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 0, 0.01);
}

TEST_F(SmallComponentsTest, KTDebugWritesAtEachLevelWithTheContextName) {
    auto* object = engine::GameObject::Create("Bike");
    KTDebug::Log("plain");
    // The message need not be a string, and the context object's name follows it in parentheses.
    KTDebug::LogWarning(42, object);
    KTDebug::LogError("broken", object);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "plain"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "42 (Bike)"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "broken (Bike)"));
}

}  // namespace
