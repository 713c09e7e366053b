/*
 * Renders small scenes on a real backend and compares single pixels read back from the picture.
 * Each test builds objects, steps the runtime by one or more frames and then reads pixels or
 * counters, so a change to the scene shows only after the next step. Unless a test resizes it, the
 * surface is 32 by 48 with its centre at (16, 24), and pixels nothing covers keep the red clear
 * colour. The tests go from plain quads through fog, custom passes, resolution and bloom to
 * canvases, render textures, callbacks and shadows.
 */
#include "support/OffscreenTest.h"

#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/RectMask2D.h"
#include "engine/ui/layout/RectTransform.h"

using namespace engine;

namespace {

// Inverts the camera's image after the transparents through a named temporary target.
class InvertFeature : public ScriptableRendererFeature, public ScriptableRenderPass {
public:
    // The vertex stage is borrowed from the built-in blit shader, which must therefore supply the
    // v_UV that this fragment stage reads.
    Material invert{Shader::Add(Shader("Test/Invert", {ShaderPass{"Invert", Shader::Find("Hidden/Blit")->passes()[0].vertexSource, R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform float _Amount;
out vec4 o_Color;
void main() { vec4 c = texture(_MainTex, v_UV); o_Color = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0); }
)", false, false, false, false, false}}))};
    int executed = 0;

    void Create() override { renderPassEvent = RenderPassEvent::AfterRenderingTransparents; }
    // The feature is its own pass, so it enqueues itself; the renderer calls Execute later, at the
    // event chosen in Create.
    void AddRenderPasses(ScriptableRenderer& renderer, RenderingData&) override { renderer.EnqueuePass(this); }
    void Execute(ScriptableRenderContext& context, RenderingData& data) override {
        ++executed;
        const int temp = Shader::PropertyToID("_Inverted");
        CommandBuffer* cmd = CommandBufferPool::Get("invert");
        // Half the camera's target in each direction, so the image is scaled down and up again.
        // Point filtering keeps the colours on both sides of an edge from mixing, which lets the
        // test expect exact values.
        cmd->GetTemporaryRT(temp, data.cameraData.cameraTargetDescriptor.width / 2,
                            data.cameraData.cameraTargetDescriptor.height / 2, 0, FilterMode::Point);
        // The shader mixes by this amount: 0 would keep the image, 1 inverts it fully, so green
        // (0, 1, 0) becomes (1, 0, 1).
        cmd->SetGlobalFloat("_Amount", 1.0f);
        // A pass can't dependably sample the target it is drawing into, so the inverted image goes
        // to the temporary first. The second blit names no material and just copies it back.
        cmd->Blit(RenderTargetIdentifier::CameraTarget(), temp, &invert, 0);
        cmd->Blit(temp, RenderTargetIdentifier::CameraTarget());
        cmd->ReleaseTemporaryRT(temp);
        context.ExecuteCommandBuffer(*cmd);
        // The buffer goes back to the pool only after the context has executed it, since the pool
        // may hand it out again.
        CommandBufferPool::Release(cmd);
    }
};

}  // namespace

TEST_F(OffscreenTest, ClearColourAndAnUnlitQuadLandWhereTheyShould) {
    Quad(Unlit(Color::green()), 2, 0.5f);  // small: covers the middle only
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {0, 255, 0});
    ExpectNear(At(1, 1), {255, 0, 0});
    EXPECT_EQ(Graphics::stats().drawCalls, 1);

    // A picture file comes out too.
    EXPECT_TRUE(Graphics::CaptureScreenshot(::testing::TempDir() + "tiny.png"));
    // The backend told the device rating which renderer draws.
    EXPECT_FALSE(DeviceInfo::GraphicsDeviceName().empty());
}

TEST_F(OffscreenTest, NearerOpaquesHideFartherOnesAndTransparentsBlendOverThem) {
    Quad(Unlit(Color::blue()), 2, 0.6f);
    // Added after the blue quad although it lies behind it, so the result can't come from drawing
    // in the order of creation.
    Quad(Unlit(Color::green()), 4, 10.0f);  // behind, and drawn though larger
    auto glass = Unlit({1, 1, 1, 0.5f});
    // Queues the glass with the transparents, so the blue it blends with is already in the target.
    glass->renderQueue = 3000;
    Quad(glass, 1, 0.1f);
    Runtime::Step(1.0 / 60);
    // Red and green are 0.5 * 1 + 0.5 * 0, about 128; blue is 0.5 * 1 + 0.5 * 1, which is 255.
    ExpectNear(At(16, 24), {128, 128, 255});  // white at half over blue
    // Four rows off the centre is outside the glass but still on the blue quad: seen from the
    // camera they span 0.1 / 1 and 0.6 / 2, so the blue one looks three times as large.
    ExpectNear(At(16, 20), {0, 0, 255});
    ExpectNear(At(2, 2), {0, 255, 0});
}

TEST_F(OffscreenTest, LinearFogAndTheLitShaderWithEmission) {
    RenderSettings& env = RenderSettings::current();
    env.fog = true;
    env.fogColor = {0, 0, 1, 1};
    env.fogStartDistance = 10;
    env.fogEndDistance = 20;
    // At distance 30 the linear fog is (30 - 10) / (20 - 10) = 2, clamped to 1, so no white is
    // left. The lit quad at distance 2 is nearer than the fog's start and gets none.
    Quad(Unlit(Color::white()), 30, 40.0f);  // past the fog's end: pure fog colour

    auto lit = std::make_shared<Material>("Lit");
    lit->SetColor(Color::black());
    lit->SetColor("_EmissionColor", Color::green());
    MeshRenderer* glowing = Quad(lit, 2, 0.5f);
    Runtime::Step(1.0 / 60);
    ExpectNear(At(2, 2), {0, 0, 255});
    ExpectNear(At(16, 24), {0, 0, 0});  // no light, black albedo, emission off

    // The emission colour has been set since before the first frame; it counts only once this
    // keyword is on. Changing it between two frames also checks that an already drawn material
    // picks up the change.
    glowing->material()->EnableKeyword("_EMISSION");
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {0, 255, 0});
}

TEST_F(OffscreenTest, CustomPassRunsAfterTransparentsThroughATemporaryTarget) {
    Quad(Unlit(Color::green()), 2, 0.5f);
    InvertFeature feature;
    ScriptableRenderer::AddFeature(&feature);
    // Half the render scale: the picture still fills the surface.
    RenderPipelineAsset* pipeline = RenderPipelineAsset::Find("DrawpathAsset");
    pipeline->renderScale = 0.5f;
    GraphicsSettings::SetRenderPipelineAsset(pipeline);
    Runtime::Step(1.0 / 60);
    // One camera and one step make one execution.
    EXPECT_EQ(feature.executed, 1);
    // The green quad turns magenta and the red clear turns cyan. The last check, in the corner
    // opposite (1, 1), would fail if the half-size picture covered only part of the surface.
    ExpectNear(At(16, 24), {255, 0, 255});
    ExpectNear(At(1, 1), {0, 255, 255});
    ExpectNear(At(31, 47), {0, 255, 255});
}

TEST_F(OffscreenTest, AScreenResolutionBelowTheSurfaceDrawsFewerPixelsThatStillFillIt) {
    Quad(Unlit(Color::green()), 2, 0.5f);
    // Half the surface in each direction. The pixel positions below still count in surface pixels,
    // so the quad is found at (16, 24) only if the smaller picture is stretched.
    Graphics::SetResolution(16, 24);
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(Graphics::stats().screenWidth, 16);
    EXPECT_EQ(Graphics::stats().screenHeight, 24);
    ExpectNear(At(16, 24), {0, 255, 0});

    RenderPipelineAsset* pipeline = RenderPipelineAsset::Find("DrawpathAsset");
    pipeline->renderScale = 0.5f;  // on top of the resolution
    GraphicsSettings::SetRenderPipelineAsset(pipeline);
    Runtime::Step(1.0 / 60);
    // The two reductions multiply: a width of 16 at scale 0.5 gives 8.
    EXPECT_EQ(Graphics::stats().screenWidth, 8);
    pipeline->renderScale = 1.0f;

    Graphics::SetResolution(0, 0);  // back to the surface's size
    EXPECT_EQ(Graphics::resolutionWidth(), 32);
    EXPECT_EQ(Graphics::resolutionHeight(), 48);
}

TEST_F(OffscreenTest, APropertyBlockRecoloursOneRendererOfASharedMaterial) {
    auto shared = Unlit(Color::green());
    Quad(shared, 2, 0.4f, {-0.3f, 0});
    MeshRenderer* right = Quad(shared, 2, 0.4f, {0.3f, 0});
    MaterialPropertyBlock block;
    // Overrides the colour for the right renderer alone; the left quad, drawn with the same
    // material, has to stay green.
    block.SetColor("_Color", Color::blue());
    right->SetPropertyBlock(block);
    Runtime::Step(1.0 / 60);
    ExpectNear(At(9, 24), {0, 255, 0});
    ExpectNear(At(23, 24), {0, 0, 255});
}

TEST_F(OffscreenTest, BloomGlowsAroundBrightPixelsInProportionToTheVolumeWeight) {
    Graphics::SetSurfaceSize(64, 64);
    cameraSettings->backgroundColor = Color::black();
    cameraSettings->renderPostProcessing = true;
    Quad(Unlit({6, 6, 6, 1}), 2, 0.3f);  // far above 1: kept by the HDR target
    GameObject* go = GameObject::Create("volume");
    auto* volume = go->AddComponent<PostProcessVolume>();
    volume->profile = std::make_shared<VolumeProfile>();
    volume->profile->bloom.threshold = 1.0f;

    // Sets the weight, draws a fresh frame and returns the red value 12 pixels right of the
    // centre. The quad is white and the background black, so one channel is enough to measure the
    // glow.
    auto glowBeside = [&](float weight) {
        volume->weight = weight;
        Runtime::Step(1.0 / 60);
        return At(32 + 12, 32).r;  // a little outside the quad
    };
    const int none = glowBeside(0.0f);
    const int half = glowBeside(0.5f);
    const int full = glowBeside(1.0f);
    EXPECT_LE(none, 2);
    // The margin of 5 keeps rounding from passing as a stronger glow.
    EXPECT_GT(half, none + 5);
    EXPECT_GT(full, half + 5);

    cameraSettings->renderPostProcessing = false;  // the camera's switch wins over the volume
    EXPECT_LE(glowBeside(1.0f), 2);
}

// The last camera's glow is added by the copy to the surface, unless something drawn after the camera must
// see it, which makes the camera add it in place (two more passes). The glow is the same either way, and the
// counters hold every draw (the sky's too) and every full-target pass (the final copy's too).
TEST_F(OffscreenTest, BloomIsAddedByTheFinalCopyUnlessSomethingDrawsAfterTheCamera) {
    Graphics::SetSurfaceSize(64, 64);
    cameraSettings->clearFlags = CameraClearFlags::Sky;
    cameraSettings->renderPostProcessing = true;
    Quad(Unlit({6, 6, 6, 1}), 2, 0.3f);
    GameObject* go = GameObject::Create("volume");
    auto* volume = go->AddComponent<PostProcessVolume>();
    volume->profile = std::make_shared<VolumeProfile>();
    volume->profile->bloom.threshold = 1.0f;

    Runtime::Step(1.0 / 60);
    // Kept as the reference for the second frame, where the camera adds the glow itself.
    const Pixel folded = At(32 + 12, 32);
    EXPECT_EQ(Graphics::stats().drawCalls, 2);  // the sky and the quad
    // Three levels down (16, 8 and 4 pixels wide), two up, the copy to the surface.
    EXPECT_EQ(Graphics::stats().blits, 6);

    int listened = 0;
    // The callback draws nothing; being registered is enough to make the camera finish its image
    // before the callback runs.
    const auto id = RenderPipelineManager::AddEndCameraRendering([&](ScriptableRenderContext&, Camera&) { ++listened; });
    Runtime::Step(1.0 / 60);
    // The callback holds a reference to a local counter, so it has to be removed before the test
    // ends. Removing it here also keeps it out of the third frame.
    RenderPipelineManager::RemoveEndCameraRendering(id);
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(Graphics::stats().blits, 8);  // a copy of the image and the composite into it
    ExpectNear(At(32 + 12, 32), folded);
    // With the weight at 0 the same pixel must be darker, which shows that the value compared
    // above came from the bloom and not from the sky alone.
    volume->weight = 0.0f;
    Runtime::Step(1.0 / 60);
    EXPECT_LT(At(32 + 12, 32).r + 5, folded.r);
}

TEST_F(OffscreenTest, OverlayCanvasesDrawOverTheSceneWithTheirGroupAlpha) {
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    // The alpha sits on the canvas object while the image is on a child, so the child must take it
    // over from its parent.
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* panel = GameObject::Create("panel", root->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0.5f, 1});  // the left half of the screen
    // With no size added to the anchored area the rectangle is exactly that area: columns 0 to 15
    // of 32.
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<Image>()->color = Color::blue();
    Runtime::Step(1.0 / 60);
    ExpectNear(At(4, 24), {128, 0, 128});  // blue at half over the red clear
    ExpectNear(At(28, 24), {255, 0, 0});
}

TEST_F(OffscreenTest, APictureChangedAfterItWasDrawnShowsItsNewPixels) {
    Texture2D picture(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, Color::green());
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("view", root->transform());
    auto* rect = view->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    view->AddComponent<RawImage>()->texture = &picture;
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {0, 255, 0});

    // The same texture object gets new pixels after a frame has used it, and nothing but SetPixel
    // is called, so a copy kept from the first frame would still show green.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, Color::blue());
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {0, 0, 255});
}

TEST_F(OffscreenTest, ACameraDrawsIntoARenderTextureThatARawImageShows) {
    RenderTexture target(16, 16);
    GameObject* showcase = GameObject::Create("showcase camera");
    // Moved far to the side, away from what the main camera looks at.
    showcase->transform()->SetPosition({100, 0, 0});
    auto* second = showcase->AddComponent<Camera>();
    // Cameras draw in rising order of depth, so the texture is filled in time for the raw image to
    // show it within the single step.
    second->depth = -1;
    auto* settings = showcase->AddComponent<CameraRenderSettings>();
    settings->clearFlags = CameraClearFlags::SolidColor;
    settings->backgroundColor = Color::green();
    settings->targetTexture = &target;

    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* view = GameObject::Create("view", root->transform());
    auto* rect = view->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0}, {1, 1});  // the right half
    rect->SetSizeDelta({0, 0});
    view->AddComponent<RawImage>()->texture = &target;
    Runtime::Step(1.0 / 60);
    // Red here also shows that the second camera's green clear went to its texture and not to the
    // surface.
    ExpectNear(At(4, 24), {255, 0, 0});   // the main camera's clear
    ExpectNear(At(28, 24), {0, 255, 0});  // the showcase's picture
    EXPECT_EQ(Graphics::stats().cameras, 2);
}

TEST_F(OffscreenTest, AfterEachCameraACallbackDrawsAtOnceAndFrameTimesAreKept) {
    auto material = Unlit(Color::blue());
    auto mesh = std::make_shared<Mesh>();
    // Four corners of a square 0.4 wide; the two triangles share the diagonal from corner 0 to
    // corner 2.
    mesh->vertices = {{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    int calls = 0;
    const auto id = RenderPipelineManager::AddEndCameraRendering([&](ScriptableRenderContext& context, Camera& c) {
        ++calls;
        CommandBuffer cmd;
        // Placed two units ahead of whichever camera has just finished, so the square lands in the
        // middle of its picture.
        cmd.DrawMesh(mesh, Matrix4x4::Translate(c.transform()->position() + c.transform()->forward() * 2), material.get());
        // The command buffer is local to the callback, so it is executed before the callback
        // returns.
        context.ExecuteCommandBuffer(cmd);
    });
    Runtime::Step(1.0 / 60);
    Runtime::Step(1.0 / 60);
    // One camera over two frames.
    EXPECT_EQ(calls, 2);
    ExpectNear(At(16, 24), {0, 0, 255});

    // The scene has no other geometry, so after the removal the centre must fall back to the clear
    // colour and the count must stand still.
    RenderPipelineManager::RemoveEndCameraRendering(id);
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(calls, 2);
    ExpectNear(At(16, 24), {255, 0, 0});

    FrameTimingManager::CaptureFrameTimings();
    FrameTiming timings[2];
    // An assertion, because the entries read below are filled only if both timings were returned.
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(2, timings), 2);
    EXPECT_GT(timings[0].cpuFrameTime, 0.0);
    EXPECT_GT(timings[0].gpuFrameTime, 0.0);
}

TEST_F(OffscreenTest, ARectMaskClipsTheGraphicsBelowIt) {
    GameObject* root = GameObject::Create("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* mask = GameObject::Create("mask", root->transform());
    auto* maskRect = mask->AddComponent<RectTransform>();
    // Anchors count upwards from the bottom while the pixel rows count down from the top, so 0.5
    // to 1 covers rows 0 to 23.
    maskRect->SetAnchors({0, 0.5f}, {1, 1});  // the upper half
    maskRect->SetSizeDelta({0, 0});
    mask->AddComponent<RectMask2D>();
    GameObject* image = GameObject::Create("image", mask->transform());
    auto* imageRect = image->AddComponent<RectTransform>();
    // The image alone would cover the whole screen, so red in a lower row can only come from the
    // clipping.
    imageRect->SetSizeDelta({200, 200});  // far larger than the screen
    image->AddComponent<Image>()->color = Color::blue();
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 4), {0, 0, 255});   // rows from the top: inside the mask
    ExpectNear(At(16, 44), {255, 0, 0});  // below it
}

TEST_F(OffscreenTest, TheMainLightCastsShadowsFromCastersOntoReceivers) {
    GameObject* sun = GameObject::Create("sun");
    // Between the caster at depth 2 and the floor at depth 4 the light moves 2 * tan(20°), about
    // 0.73, to the right. The shadow of a caster centred at -0.5 thus falls around +0.23 on the
    // floor, just right of the middle column 16, which is why column 18 is sampled.
    sun->transform()->SetRotation(Quaternion::Euler(0, 20, 0));  // along +z, leaning to +x
    auto* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Hard;
    auto white = std::make_shared<Material>("Lit");
    MeshRenderer* floor = Quad(white, 4, 20.0f);
    MeshRenderer* caster = Quad(white, 2, 0.4f, {-0.5f, 0});

    // Draws a frame before reading, so each call sees the switches as they were just set.
    auto brightness = [&](int x) {
        Runtime::Step(1.0 / 60);
        return At(x, 24).r;
    };
    // Column 26 is floor that the shadow doesn't reach and serves as the reference for a fully lit
    // pixel.
    const int open = brightness(26);
    EXPECT_LT(brightness(18), open - 60);  // the caster's shadow, pushed right by the light's lean

    // The caster, the floor and the light can each turn the shadow off alone. Each switch is put
    // back before the next is tried, so every check rests on a single one.
    caster->shadowCastingMode = ShadowCastingMode::Off;
    EXPECT_NEAR(brightness(18), open, 3);
    caster->shadowCastingMode = ShadowCastingMode::On;
    floor->receiveShadows = false;
    EXPECT_NEAR(brightness(18), open, 3);
    floor->receiveShadows = true;
    light->shadows = LightShadows::None;
    EXPECT_NEAR(brightness(18), open, 3);
}
