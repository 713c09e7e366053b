#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/managers/LoadingData.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/ViewCommandExtend.h"
#include "game/ui/ViewLoading.h"
#include "support/OffscreenTest.h"

namespace {

using engine::testing::OffscreenTest;

// The Loading screen as start-up opens it, drawn headless and compared with the committed picture. Set
// SR_UPDATE_REFERENCES=1 to write the pictures afresh (on purpose, after a change of the look).
class LoadingScreenshot : public OffscreenTest {
protected:
    void Draw(int width, int height) {
        engine::Graphics::SetSurfaceSize(width, height);
        engine::DeviceInfo::SetScreenSize(width, height);
        cameraSettings->backgroundColor = engine::Color::black();
        auto* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = root->gameObject()->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 1;
        auto* manager = root->gameObject()->AddComponent<AbsUIManagerBase>();
        manager->Init();
        LoadingData data;
        data.isShowBeginButton = true;
        data.loadingProcessDelegate = [] { return 0.3f; };
        ViewCommandExtend::CreateOpenCommand(ViewCode::Loading, data, true).Execute();
        engine::Runtime::Step(1.0 / 60);
        engine::Runtime::Step(1.0 / 60);
    }

    // Fails when more than 1 % of the pixels differ by more than 40 in a channel or the mean differs by more
    // than 3; a missing reference fails too.
    void Compare(const std::string& name) {
        const auto reference = std::filesystem::path(SR_TEST_DATA_DIR) / "screens" / (name + ".png");
        const auto actual = std::filesystem::temp_directory_path() / (name + ".actual.png");
        ASSERT_TRUE(engine::Graphics::CaptureScreenshot(actual));
        if (const char* update = std::getenv("SR_UPDATE_REFERENCES"); update && std::string(update) == "1") {
            std::filesystem::create_directories(reference.parent_path());
            std::filesystem::copy_file(actual, reference, std::filesystem::copy_options::overwrite_existing);
        }
        auto want = engine::Texture2D::FromPng(reference);
        auto got = engine::Texture2D::FromPng(actual);
        ASSERT_TRUE(want) << "no reference " << reference;
        ASSERT_EQ(want->width(), got->width());
        ASSERT_EQ(want->height(), got->height());
        double total = 0;
        int off = 0;
        const int count = got->width() * got->height();
        for (int y = 0; y < got->height(); ++y) {
            for (int x = 0; x < got->width(); ++x) {
                engine::Color a = want->GetPixel(x, y), b = got->GetPixel(x, y);
                float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * 255;
                total += d;
                off += d > 40;
            }
        }
        EXPECT_LT(off, count / 100) << "see " << actual;
        EXPECT_LT(total / count, 3.0) << "see " << actual;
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
