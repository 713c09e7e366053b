#include "engine/assets/ReadContext.h"
#include "engine/render/material/ShaderFile.h"
#include "game/world/effects/WaveDiffusion_Postprocessing.h"
#include "support/OffscreenTest.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

// A grey wall 5 m ahead filling the view, the wave starting from its middle at 1 m/s, rings 5 m apart: after
// 2 s its front stands 2 m from the middle (27.7 pixels a metre on this 160-pixel-high view).
TEST_F(OffscreenTest, TheWaveRunsOutFromItsCentreOverTheWorldTheDepthShows) {
    constexpr int W = 90, H = 160;
    Graphics::SetSurfaceSize(W, H);
    DeviceInfo::SetScreenSize(W, H);
    Quad(Unlit({0.3f, 0.3f, 0.3f, 1}), 5, 20);
    Frames(1, 0.0);  // the camera takes the view's shape when it first draws; the wave keeps the pose it starts with
    auto* wave = camera->gameObject()->AddComponent<WaveDiffusion_Postprocessing>();
    ReadContext context("test");
    wave->waveDiffusionShader = ShaderFile::Find("Shaders/WaveDiffusion", context);
    wave->waveCenter = {0, 0, 5, 0};
    wave->waveColor = Color::red();
    Frames(20, 0.1);
    EXPECT_TRUE(cameraSettings->depthTexture);
    ASSERT_TRUE(Graphics::CaptureScreenshot(ScratchFolder("wave") / "wave.png"));
    const Pixel front = At(W / 2, H / 2 + 53), inside = At(W / 2, H / 2 + 20), ahead = At(W / 2, H / 2 + 68);
    EXPECT_GT(front.r, 200);
    EXPECT_NEAR(front.g, 77, 6);
    EXPECT_LT(inside.r, front.r - 80) << "the ring's tail fades toward the middle";
    EXPECT_NEAR(ahead.r, 77, 6) << "nothing ahead of the front";

    // Moved afterwards, the camera keeps the pose the wave started with; the colour reaches the next image.
    const Vector4 before = std::get<Matrix4x4>(*wave->waveDiffusionMat->properties().Find(
                               Shader::PropertyToID("_VPMatrix4x4_inverse")))
                               .GetColumn(3);
    camera->transform()->SetPosition({3, 0, 0});
    wave->waveColor = Color::green();
    Frames(1, 0.1);
    const Vector4 after = std::get<Matrix4x4>(*wave->waveDiffusionMat->properties().Find(
                              Shader::PropertyToID("_VPMatrix4x4_inverse")))
                              .GetColumn(3);
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_EQ(wave->waveDiffusionMat->GetColor("_WaveColor"), Color::green());
}

}  // namespace
