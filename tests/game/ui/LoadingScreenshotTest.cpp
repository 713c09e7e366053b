/*
 * Renders the Loading screen at a portrait and a wide size; Draw builds the canvas root, the
 * manager and the load data and steps two frames, so it has to run before Compare checks the named
 * picture.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/managers/LoadingData.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCommandExtend.h"
#include "game/ui/ViewLoading.h"
#include "support/ScreenshotTest.h"

namespace {

// The Loading screen as start-up opens it, drawn headless and compared with the committed picture.
class LoadingScreenshot : public ScreenshotTest {
protected:
    void Draw(int width, int height) {
        SetScreen(width, height);
        cameraSettings->backgroundColor = engine::Color::black();
        auto* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
        // The portrait size has the same 9:16 shape as this reference (1080/720 and 1920/1280 are
        // both 1.5). The wide size does not, so that is where the match setting matters.
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        auto* manager = root->gameObject()->AddComponent<AbsUIManagerBase>();
        manager->Init();
        LoadingData data;
        data.isShowBeginButton = true;
        // A constant progress keeps the drawn bar the same on each run.
        data.loadingProcessDelegate = [] { return 0.3f; };
        ViewCommandExtend::CreateOpenCommand(ViewCode::Loading, data, true).Execute();
        engine::Runtime::Step(1.0 / 60);
        engine::Runtime::Step(1.0 / 60);
    }
};

TEST_F(LoadingScreenshot, PortraitPhone) {
    Draw(720, 1280);
    Compare("loading_720x1280");
}

TEST_F(LoadingScreenshot, WideWindow) {
    Draw(1280, 720);
    Compare("loading_1280x720");
}

}  // namespace
