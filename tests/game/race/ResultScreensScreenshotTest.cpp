/*
 * Opens each result or boss screen through the same command the game uses, lets it play for a
 * fixed time and compares the drawn picture with a stored one. The fixture builds a UI root with
 * canvas, scaler and UI manager, and each test first sets the gold, boss or pass values that its
 * screen displays. Time advances in steps of one sixtieth of a second, so a picture is taken at
 * the same point of the animation in every run. After each test the log is searched for screens or
 * references that could not be built.
 */
#include "engine/assets/Addressables.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/AbsUIManagerBase.h"
#include "engine/storage/Prefs.h"
#include "game/frame/managers/MonoAssist.h"
#include "game/frame/records/ConstSaveKey.h"
#include "game/progression/PassManager.h"
#include "game/race/BossManager.h"
#include "game/race/GameManager.h"
#include "game/shop/ItemManager.h"
#include "game/ui/ViewCode.h"
#include "game/ui/ViewOpenCommand.h"
#include "support/ScreenshotTest.h"

namespace {

// The result and boss screens with their real templates and sprites, drawn headless at a phone's size and
// compared with the committed pictures.
class ResultScreensScreenshot : public ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        // Without a drawing context the remaining set-up is left out and ui stays null. TearDown
        // makes the same check before it judges the log.
        if (!context) return;
        engine::Addressables::Initialize();
        engine::GameObject::Create("MonoAssist")->AddComponent<MonoAssist>();
        SetScreen(720, 1280);
        cameraSettings->backgroundColor = engine::Color::black();
        auto* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
        // The screen and the reference have the same shape: 720/1080 and 1280/1920 are both 2/3.
        // Matching by height therefore gives the same scale as matching by width.
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        ui = root->gameObject()->AddComponent<AbsUIManagerBase>();
        ui->Init();
    }

    void TearDown() override {
        // A screen that cannot be built or a template reference that cannot be met is logged, not thrown.
        if (context) {
            // The log is read before the base class tears down. An entry fails the test only if it
            // is an error and also holds one of the two markers, so warnings about screens that
            // are not built yet pass.
            for (const auto& entry : engine::Log::Entries()) {
                const bool screenFault = entry.message.find("UI:") != std::string::npos ||
                                         entry.message.find("找不到") != std::string::npos;
                EXPECT_FALSE(entry.level == engine::LogLevel::Error && screenFault) << entry.message;
            }
        }
        ScreenshotTest::TearDown();
    }

    static void Seconds(float seconds) {
        // The fraction of a step is dropped: 3.0 s makes 180 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Runtime::Step(1.0 / 60);
    }

    AbsUIManagerBase* ui = nullptr;
};

TEST_F(ResultScreensScreenshot, AFirstPlaceWithTheBossCupsOpen) {
    ItemManager::Instance()->Gold = 1200;
    // One cup is already there, and the first place on level 5 below earns another.
    BossManager::Instance()->bossProcess = 1;
    ViewOpenCommand::Create(ViewCode::Result, ViewResultWinData{5, 1, 300, 20}).Execute();
    Seconds(2.9f);
    Compare("result_720x1280");
}

TEST_F(ResultScreensScreenshot, TheLadderAfterTheFirstBoss) {
    BossManager::Instance()->bossRound = 1;
    ViewOpenCommand::Create(ViewCode::BossList, {}).Execute();
    // The ladder moves on 4.25 s after it shows, so this moment lies after that move.
    Seconds(5.2f);
    Compare("boss_ladder_720x1280");
}

TEST_F(ResultScreensScreenshot, ABossWonWithItsPrize) {
    // Far enough for the season pass to show.
    engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENT_LEVEL_KEY, R"({"levelCount":9,"LevelIndex":0,"currentMaxLevelCount":8})");
    // The managers start after the level record has been written, so that they can pick it up.
    GameManager::Instance()->Init();
    PassManager::Instance()->Init();
    ItemManager::Instance()->Gold = 1200;
    ViewOpenCommand::Create(ViewCode::BossLevelWin, {}).Execute();
    Seconds(3.0f);
    Compare("boss_win_720x1280");
}

TEST_F(ResultScreensScreenshot, ABossLostWithRetryAndSkip) {
    ItemManager::Instance()->Gold = 1200;
    ViewOpenCommand::Create(ViewCode::BossLevelLose, {}).Execute();
    Seconds(1.0f);
    Compare("boss_lose_720x1280");
}

}  // namespace
