#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/render/RenderSettings.h"
#include "support/OffscreenTest.h"

using namespace engine;

namespace {

class WindowGlassTest : public OffscreenTest {
protected:
    void TearDown() override {
        Resources::UnloadAll();
        OffscreenTest::TearDown();
    }
};

}  // namespace

// The breakable window's pane as the track generator writes it: its glass (0.6, 0.8, 0.95) at alpha 0.45,
// lit by a white ambient alone, in front of the red background.
TEST_F(WindowGlassTest, TheWindowsPaneBlendsOverWhatIsBehindIt) {
    RenderSettings& env = RenderSettings::current();
    env.ambientMode = AmbientMode::Flat;
    env.ambientLight = Color::white();
    GameObject* asset = TemplateReader::ReadTemplate(
        nlohmann::json{{"name", "pane"}, {"transform", {{"position", {0, 0, 10}}}}, {"model", "Models/Track/window_pane"}},
        "pane.json");
    Object::Instantiate(*asset);
    Runtime::Step(1.0 / 60);
    // 45 % glass over 55 % red.
    const Pixel p = At(16, 24);
    EXPECT_NEAR(p.r, 0.45 * 153 + 0.55 * 255, 6);
    EXPECT_NEAR(p.g, 0.45 * 204, 6);
    EXPECT_NEAR(p.b, 0.45 * 242, 6);
}
