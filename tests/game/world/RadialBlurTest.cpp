/*
 * Checks the radial blur from two sides: the commands it queues for a camera, and the pixels a
 * rendered frame ends up with. The first two tests run the feature without a real frame, handing
 * it camera data and then executing the passes it queued against a throwaway context, so the
 * recorded blits can be compared one by one. The last test renders a checkerboard with the blur
 * off and on and compares the pictures region by region. The feature's settings are shared state
 * in both cases, so intensity has to be set before passes are added or a frame is stepped.
 */
#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/assets/Resources.h"
#include "engine/assets/Texture2D.h"
#include "game/world/RendererData.h"
#include "game/world/effects/RadialBlur.h"
#include "support/OffscreenTest.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

class RadialBlurTest : public RenderTest {
protected:
    // What the feature records for `cam` at `intensity`, on a camera target of `width` by `height`.
    std::vector<CommandBuffer> Record(Camera* cam, float intensity, int width = 1080, int height = 2341) {
        // A new material on each call keeps a missing one from ever being the reason for an empty
        // result; a test of that case has to call AddRenderPasses itself.
        blur.mySetting.RadialBlurMat = std::make_shared<Material>("Unlit");
        blur.Create();
        blur.mySetting.intensity = intensity;
        ScriptableRenderer renderer;
        RenderingData data;
        data.cameraData.camera = cam;
        data.cameraData.cameraTargetDescriptor = {width, height, 24, RenderTextureFormat::ARGB32};
        blur.AddRenderPasses(renderer, data);
        ScriptableRenderContext context;
        // Passes run in the order the feature queued them. With an empty queue nothing executes
        // and the returned list is empty, which is how callers recognise "not blurred".
        for (ScriptableRenderPass* pass : renderer.queue()) pass->Execute(context, data);
        return context.executed();
    }

    RadialBlur blur;
};

TEST_F(RadialBlurTest, TheMainCameraIsBlurredOnAReducedCopyAboveTheSmallestIntensity) {
    struct Case {
        float intensity;
        bool recorded;
    };
    // The cut-off is pinned from both sides: 0.000001 itself still records nothing, while 0.000002
    // already records the full blur.
    for (const Case c : {Case{0, false}, Case{0.000001f, false}, Case{0.000002f, true}, Case{1, true}}) {
        SCOPED_TRACE(c.intensity);
        const auto buffers = Record(camera, c.intensity);
        ASSERT_EQ(buffers.size(), c.recorded ? 1u : 0u);
        if (!c.recorded) continue;
        EXPECT_EQ(buffers[0].name, "径向模糊");
        std::vector<CommandBuffer::BlitCmd> blits;
        const CommandBuffer::GetTemporaryCmd* reduced = nullptr;
        for (const auto& command : buffers[0].commands()) {
            if (auto* b = std::get_if<CommandBuffer::BlitCmd>(&command)) blits.push_back(*b);
            auto* t = std::get_if<CommandBuffer::GetTemporaryCmd>(&command);
            if (t && t->nameId == Shader::PropertyToID("Temp1")) reduced = t;
        }
        ASSERT_NE(reduced, nullptr);
        // Half of 1080 by 2341 is 540 by 1170.5, and the half pixel is dropped to give 1170.
        EXPECT_EQ(reduced->descriptor.width, 540);  // odd sizes truncate
        EXPECT_EQ(reduced->descriptor.height, 1170);
        // The order matters, since each step feeds a later one: copies into Temp1 and _SourceTex,
        // then pass 0 into _BlurTex, then pass 1 back onto the camera target.
        ASSERT_EQ(blits.size(), 4u);
        const RenderTargetIdentifier camTarget = RenderTargetIdentifier::CameraTarget();
        EXPECT_EQ(blits[0].destination, RenderTargetIdentifier("Temp1"));
        EXPECT_EQ(blits[1].destination, RenderTargetIdentifier("_SourceTex"));
        EXPECT_EQ(blits[2].pass, 0);
        EXPECT_EQ(blits[2].destination, RenderTargetIdentifier("_BlurTex"));
        EXPECT_EQ(blits[3].pass, 1);
        EXPECT_EQ(blits[3].destination, camTarget);
        EXPECT_EQ(blits[3].material, blur.mySetting.RadialBlurMat.get());
    }
}

TEST_F(RadialBlurTest, OtherCamerasAreNeverBlurredAndAMissingMaterialQueuesNothing) {
    GameObject* ui = GameObject::Create("UICamera");
    EXPECT_TRUE(Record(ui->AddComponent<Camera>(), 1).empty());

    // The tag decides, not the name: this camera is blurred under an arbitrary name, the one above
    // is not.
    GameObject* named = GameObject::Create("Any name");
    named->SetTag("MainCamera");
    EXPECT_EQ(Record(named->AddComponent<Camera>(), 1).size(), 1u);

    // The Record calls above left the feature created and at intensity 1, and this is the main
    // camera, so the lost material is the only thing left that can keep the queue empty.
    blur.mySetting.RadialBlurMat.reset();
    ScriptableRenderer renderer;
    RenderingData data;
    data.cameraData.camera = camera;
    blur.AddRenderPasses(renderer, data);
    EXPECT_TRUE(renderer.queue().empty());
    ASSERT_FALSE(Log::Entries().empty());
    EXPECT_EQ(Log::Entries().back().message, "径向模糊材质球丢失！");
}

// A fine checker over the whole view: blurred toward the centre it turns grey at the edges, while the
// middle keeps its sharp squares.
TEST_F(OffscreenTest, RadialBlurOnAndOffDifferTowardTheEdgesAndAgreeAtTheCentre) {
    constexpr int W = 90, H = 160;
    Graphics::SetSurfaceSize(W, H);
    DeviceInfo::SetScreenSize(W, H);
    auto checker = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Color::white() : Color::black());
    // Point sampling keeps the squares hard-edged, so any grey in the picture comes from the blur
    // and not from texture filtering.
    checker->filterMode = FilterMode::Point;
    checker->wrapMode = TextureWrapMode::Repeat;
    auto material = std::make_shared<Material>("Unlit");
    material->SetTexture("_MainTex", checker);
    Quad(material, 1, 4.0f);

    RendererData* renderer = RendererData::Main();
    ASSERT_NE(renderer, nullptr);
    RadialBlur* blur = renderer->FindFeature<RadialBlur>();
    ASSERT_NE(blur, nullptr);
    const auto folder = ScratchFolder("radial-blur");
    // Intensity is set before the step so that the captured frame already uses it. Pixels are
    // stored row by row, which is why pixel (x, y) is later found at y * W + x.
    auto shot = [&](float intensity, const char* name) {
        blur->mySetting.intensity = intensity;
        Runtime::Step(0.1);
        EXPECT_TRUE(Graphics::CaptureScreenshot(folder / name));
        std::vector<Pixel> pixels;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) pixels.push_back(At(x, y));
        return pixels;
    };
    const auto off = shot(0, "off.png");
    const auto on = shot(1, "on.png");
    double centre = 0, edges = 0;
    int centreCount = 0, edgeCount = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Pixel a = off[y * W + x], b = on[y * W + x];
            const double d = (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3.0;
            // Pixel centres measured from the middle of the picture, so both axes run from just
            // above -0.5 to just below 0.5 whatever the aspect: x = 0 gives 0.5 / 90 - 0.5, about
            // -0.494.
            const float u = (x + 0.5f) / W - 0.5f, v = (y + 0.5f) / H - 0.5f;
            // The middle box is columns 38 to 51 and rows 67 to 92. The border is the outer 7
            // columns and 13 rows on each side; pixels between the two count for neither, as the
            // blur grows gradually there.
            if (std::abs(u) < 0.08f && std::abs(v) < 0.08f) {
                centre += d;
                ++centreCount;
            } else if (std::abs(u) > 0.42f || std::abs(v) > 0.42f) {
                edges += d;
                ++edgeCount;
            }
        }
    }
    EXPECT_LT(centre / centreCount, 4.0) << "see " << folder;
    EXPECT_GT(edges / edgeCount, 40.0) << "see " << folder;
}

}  // namespace
