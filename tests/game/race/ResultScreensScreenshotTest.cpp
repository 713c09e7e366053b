#include "engine/assets/Addressables.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/AbsUIManagerBase.h"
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
        if (!context) return;
        engine::Addressables::Initialize();
        SetScreen(720, 1280);
        cameraSettings->backgroundColor = engine::Color::black();
        auto* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        ui = root->gameObject()->AddComponent<AbsUIManagerBase>();
        ui->Init();
    }

    static void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine::Runtime::Step(1.0 / 60);
    }

    AbsUIManagerBase* ui = nullptr;
};

TEST_F(ResultScreensScreenshot, AFirstPlaceWithTheBossCupsOpen) {
    ItemManager::Instance()->Gold = 1200;
    BossManager::Instance()->bossProcess = 1;
    ViewOpenCommand::Create(ViewCode::Result, ViewResultWinData{5, 1, 300, 20}).Execute();
    Seconds(2.9f);
    Compare("result_720x1280");
}

}  // namespace
