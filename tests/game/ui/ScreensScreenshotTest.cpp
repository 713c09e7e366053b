#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "HomeFixture.h"
#include "support/ScreenshotTest.h"

namespace {

// The home and race screens drawn headless at phone size over the renderer's demonstration scene (a road, a
// car and the sky, content no level change touches), compared with the committed pictures.
class ScreensScreenshot : public HomeFixture<ScreenshotTest> {
protected:
    void SetUpScene() {
        SetScreen(720, 1280);
        engine::SceneManager::LoadScene("Demo");
        Steps(1);
        // The demonstration's own panel gives way to the screens.
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if (go->name == "Canvas") engine::Object::Destroy(go);
        SaveLevel(5);
        engine::EncryptedPrefs::SetString(ConstSaveKey::CURRENCY_SAVE_KEY, "12850,3,2");
        StartGame();
    }
};

TEST_F(ScreensScreenshot, HomeScreen) {
    SetUpScene();
    ASSERT_TRUE(OpenHome());
    Steps(20);
    Compare("home_720x1280");
}

TEST_F(ScreensScreenshot, RaceScreen) {
    SetUpScene();
    ViewOpenCommand::Create(ViewCode::Game, {}).Execute();
    Steps(40);
    Compare("race_720x1280");
}

}  // namespace
