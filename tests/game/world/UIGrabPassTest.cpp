/*
 * Checks the interface grab pass in two ways: by reading the commands it records, and by drawing
 * real frames and comparing pixels. The fixture drives its own feature by hand through Frame,
 * which returns the blits and temporary targets in recording order, so the tests can address them
 * by index. The feature outlives each Frame call, so its settings, its on/off state and the camera
 * it holds carry over from one call to the next within a test. The last test uses the main
 * renderer's feature instead and measures the blur with Roughness.
 */
#include <cmath>
#include <variant>

#include "engine/assets/Texture2D.h"
#include "game/world/RendererData.h"
#include "game/world/effects/UIGrabPassFeature.h"
#include "support/OffscreenTest.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

struct Recorded {
    std::vector<CommandBuffer::BlitCmd> blits;
    std::vector<CommandBuffer::GetTemporaryCmd> temporaries;
};

class UIGrabPassTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        feature.settings.uiCameraName = "UICamera";
        feature.settings.blurredMaterial = std::make_shared<Material>("Unlit");
        feature.Create();
        ui = GameObject::Create("UICamera")->AddComponent<Camera>();
    }
    // What one frame of `cam` records, the configure step included, on a target of `width` by `height`.
    Recorded Frame(Camera* cam, int width = 1080, int height = 1920) {
        // Renderer, context and buffers are new on each call, so a result holds the commands of
        // one frame only.
        ScriptableRenderer renderer;
        RenderingData data;
        data.cameraData.camera = cam;
        data.cameraData.cameraTargetDescriptor = {width, height, 24, RenderTextureFormat::ARGB32};
        feature.AddRenderPasses(renderer, data);
        ScriptableRenderContext context;
        CommandBuffer configure;
        // One configure buffer serves every queued pass, while Execute leaves its buffers in the
        // context. A camera the feature turns down queues nothing, and both lists come back empty.
        for (ScriptableRenderPass* pass : renderer.queue()) {
            pass->Configure(configure, data.cameraData.cameraTargetDescriptor);
            pass->Execute(context, data);
        }
        Recorded r;
        std::vector<CommandBuffer> all = context.executed();
        // Configure's commands go in front, which is why the cache is temporaries[0] whenever it
        // is requested.
        all.insert(all.begin(), configure);
        for (const auto& buffer : all)
            for (const auto& command : buffer.commands()) {
                if (auto* b = std::get_if<CommandBuffer::BlitCmd>(&command)) r.blits.push_back(*b);
                if (auto* t = std::get_if<CommandBuffer::GetTemporaryCmd>(&command)) r.temporaries.push_back(*t);
            }
        return r;
    }

    UIGrabPassFeature feature;
    Camera* ui = nullptr;
};

TEST_F(UIGrabPassTest, TheInterfaceCameraIsTintedAndBlurredDownAndUpIntoTheCache) {
    EXPECT_EQ(UIGrabPassFeature::Instance(), &feature);
    feature.settings.blurTimes = 3;
    feature.SetEnable(true);
    // The odd width shows the rounding: halving drops the remainder, 1079 to 539 to 269.
    const Recorded r = Frame(ui, 1079, 1920);
    // The cache (configure), the tint copy, then three levels of down and up targets.
    ASSERT_EQ(r.temporaries.size(), 8u);
    EXPECT_EQ(r.temporaries[0].nameId, Shader::PropertyToID("_UIGrabPassCacheRT"));
    EXPECT_EQ(r.temporaries[0].descriptor.depthBufferBits, 0);
    const int widths[] = {1079, 539, 269}, heights[] = {1920, 960, 480};
    for (int i = 0; i < 3; ++i) {
        // Down and up targets are requested in pairs for each level, so the down targets sit at 2,
        // 4 and 6.
        const auto& down = r.temporaries[2 + 2 * i];
        EXPECT_EQ(down.nameId, Shader::PropertyToID("DownSample" + std::to_string(i)));
        EXPECT_EQ(down.descriptor.width, widths[i]);
        EXPECT_EQ(down.descriptor.height, heights[i]);
    }
    // source -> tint temp -> source (pass 0), D0 D1 D2 (pass 2), U2 U1 U0 (pass 3), U0 -> cache.
    ASSERT_EQ(r.blits.size(), 9u);
    EXPECT_EQ(r.blits[1].pass, 0);
    EXPECT_EQ(r.blits[1].destination, RenderTargetIdentifier::CameraTarget());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.blits[2 + i].pass, 2);
        EXPECT_EQ(r.blits[5 + i].pass, 3);
        // The way up runs from the smallest level back: i = 0 writes UpSample2, i = 2 writes
        // UpSample0.
        EXPECT_EQ(r.blits[5 + i].destination, RenderTargetIdentifier("UpSample" + std::to_string(2 - i)));
    }
    EXPECT_EQ(r.blits[8].source, RenderTargetIdentifier("UpSample0"));
    EXPECT_EQ(r.blits[8].destination, RenderTargetIdentifier("_UIGrabPassCacheRT"));
    EXPECT_EQ(r.blits[8].material, nullptr);

    // The level count is read again for each frame, so no new Create is needed. With no levels the
    // two tint blits remain, plus one copy to the cache.
    feature.settings.blurTimes = 0;
    const Recorded straight = Frame(ui);
    ASSERT_EQ(straight.blits.size(), 3u);  // the tinted image copied as it is
    EXPECT_EQ(straight.blits[2].source, RenderTargetIdentifier::CameraTarget());
}

TEST_F(UIGrabPassTest, OffItOnlyKeepsTheCacheAndOtherCamerasAreNeverGrabbed) {
    // SetUp never enables the feature, so this frame is recorded with it off.
    const Recorded off = Frame(ui);
    EXPECT_TRUE(off.blits.empty());
    EXPECT_EQ(off.temporaries.size(), 1u);

    feature.SetEnable(true);
    EXPECT_TRUE(Frame(camera).temporaries.empty());
    // A second camera of the same name, made while the first still exists; the name alone does not
    // get it grabbed.
    Camera* twin = GameObject::Create("UICamera")->AddComponent<Camera>();
    EXPECT_TRUE(Frame(twin).temporaries.empty()) << "the first camera of the name is held";
    Object::DestroyImmediate(ui->gameObject());
    EXPECT_FALSE(Frame(twin).blits.empty()) << "until it is gone";
}

// Sum of the squared differences between neighbouring pixels: sharp edges weigh in most, and a blur lowers it.
double Roughness(const Texture2D& picture) {
    double sum = 0;
    // Both loops stop one short of the edge, because each pixel is compared with its right and
    // upper neighbour. Only green is read, enough for a black and white pattern: one hard edge
    // adds 1, while the same step spread evenly over four pixels adds 4 * 0.25 * 0.25 = 0.25.
    for (int y = 0; y < picture.height() - 1; ++y)
        for (int x = 0; x < picture.width() - 1; ++x) {
            const Color c = picture.GetPixel(x, y), right = picture.GetPixel(x + 1, y), up = picture.GetPixel(x, y + 1);
            sum += (c.g - right.g) * (c.g - right.g) + (c.g - up.g) * (c.g - up.g);
        }
    return sum;
}

TEST_F(OffscreenTest, TheGrabPassBlurIsSmootherThanItsSource) {
    constexpr int W = 90, H = 160;
    Graphics::SetSurfaceSize(W, H);
    DeviceInfo::SetScreenSize(W, H);
    auto checker = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) checker->SetPixel(x, y, (x / 2 + y / 2) % 2 ? Color::white() : Color::black());
    // Point filtering keeps the squares' edges hard, so the source starts out rough.
    checker->filterMode = FilterMode::Point;
    auto material = std::make_shared<Material>("Unlit");
    material->SetTexture("_MainTex", checker);
    Quad(material, 1, 4.0f);
    // The feature finds its camera by name, so the fixture's camera takes that name before the
    // first step.
    camera->gameObject()->name = "UICamera";

    UIGrabPassFeature* grab = RendererData::Main()->FindFeature<UIGrabPassFeature>();
    ASSERT_EQ(grab, UIGrabPassFeature::Instance());
    const auto folder = ScratchFolder("grab-pass");
    // The source is captured with the grab still off, because the tint is written back into the
    // camera's own target.
    Runtime::Step(0.1);
    ASSERT_TRUE(Graphics::CaptureScreenshot(folder / "source.png"));
    grab->SetEnable(true);
    Runtime::Step(0.1);
    grab->SetEnable(false);
    Runtime::Step(0.1);  // off again: the cache keeps the grab
    CommandBuffer show;
    // The cache is not on screen by itself; it is copied over the drawn frame so that the
    // screenshot reads it.
    show.Blit(RenderTargetIdentifier("_UIGrabPassCacheRT"), RenderTargetIdentifier::CameraTarget());
    Graphics::ExecuteCommandBuffer(show);
    ASSERT_TRUE(Graphics::CaptureScreenshot(folder / "blurred.png"));

    auto source = Texture2D::FromPng(folder / "source.png");
    auto blurred = Texture2D::FromPng(folder / "blurred.png");
    ASSERT_TRUE(source && blurred);
    EXPECT_LT(Roughness(*blurred), Roughness(*source) * 0.2) << "see " << folder;
    // The same picture, only softer: the mean brightness stays.
    double a = 0, b = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            a += source->GetPixel(x, y).g;
            b += blurred->GetPixel(x, y).g;
        }
    EXPECT_NEAR(a / (W * H), b / (W * H), 0.06) << "see " << folder;
}

}  // namespace
