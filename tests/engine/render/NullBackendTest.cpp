/*
 * Steps two frames of a scene with a quad and a counting feature on the null backend, and checks
 * that the statistics, the feature and the camera's size stay untouched and that a screenshot
 * fails with a logged error.
 */
#include "support/RenderTest.h"

#include "engine/render/ScriptableRenderer.h"

using namespace engine;

namespace {

class CountingFeature : public ScriptableRendererFeature {
public:
    int added = 0;
    void Create() override {}
    void AddRenderPasses(ScriptableRenderer&, RenderingData&) override { ++added; }
};

}  // namespace

TEST_F(RenderTest, TheNullBackendDrawsNothingAndRunsNoPipelineWork) {
    Quad(std::make_shared<Material>("Unlit"), 5);
    CountingFeature feature;
    ScriptableRenderer::AddFeature(&feature);
    // Read before the first step, so a resize in either frame would show.
    const int before = camera->pixelWidth();
    Runtime::Step(1.0 / 60);
    Runtime::Step(1.0 / 60);

    EXPECT_TRUE(Graphics::backend().IsNull());
    EXPECT_EQ(Graphics::stats().framesDrawn, 0);
    EXPECT_EQ(Graphics::stats().drawCalls, 0);
    EXPECT_EQ(feature.added, 0);                   // features are not even asked
    EXPECT_EQ(camera->pixelWidth(), before);       // nor cameras sized
    EXPECT_FALSE(Graphics::CaptureScreenshot(::testing::TempDir() + "none.png"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no frame was drawn"));
}
