/*
 * Draws small scenes into an offscreen picture and compares single pixels with colours worked out
 * by hand, for lightmaps, fog, the sky and a hook on the final image. A test sets up the shared
 * render settings, the camera and a quad, calls Runtime::Step to draw one frame, and only then
 * reads pixels; a change made after the step shows up with the next one. Several tests reuse one
 * scene and change a value between frames, so they also show that the renderer picks up such
 * changes.
 */
#include <cmath>

#include "engine/assets/Texture2D.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/RenderImageHook.h"
#include "engine/render/RenderSettings.h"
#include "support/OffscreenTest.h"

using namespace engine;

namespace {

class EnvironmentDrawingTest : public OffscreenTest {
protected:
    // With flat black ambient a lit surface gets no light of its own, so any colour on it comes
    // from what the test adds.
    void SetUp() override {
        OffscreenTest::SetUp();
        RenderSettings& env = RenderSettings::current();
        env.ambientMode = AmbientMode::Flat;
        env.ambientLight = Color::black();
    }
};

Pixel Channel(float v) {
    const int c = static_cast<int>(std::lround(v * 255));
    return {c, c, c};
}

TEST_F(EnvironmentDrawingTest, ALitRendererWithALightmapSlotIsLitByItsPartOfTheLightmap) {
    // Left half red, right half green light.
    Texture2D lightmap(2, 1);
    // Without blending between the two texels a sample is pure red or pure green.
    lightmap.filterMode = FilterMode::Point;
    lightmap.SetPixel(0, 0, Color::red());
    lightmap.SetPixel(1, 0, Color::green());
    LightmapSettings::lightmaps() = {LightmapData{&lightmap}};
    MeshRenderer* quad = Quad(std::make_shared<Material>("Lit"), 2, 2);
    // The mesh is copied first, so the new second UVs do not reach others that share the original.
    auto mesh = std::make_shared<Mesh>(*quad->GetComponent<MeshFilter>()->sharedMesh());
    mesh->uv2.assign(4, {0.5f, 0.5f});  // every vertex at the middle of its tile
    quad->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    struct Case {
        const char* name;
        int index;
        Vector4 scaleOffset;
        Pixel seen;
    };
    // The lookup is uv2 × scale + offset. With uv2 at 0.5 the first row reads 0.5 × 0.5 + 0 =
    // 0.25, in the red texel, and the second 0.5 × 0.5 + 0.5 = 0.75, in the green one. An index of
    // -1 or past the list falls back to ambient light.
    const Case cases[] = {
        {"left half of lightmap 0", 0, {0.5f, 1, 0, 0}, {255, 0, 0}},
        {"right half of lightmap 0", 0, {0.5f, 1, 0.5f, 0}, {0, 255, 0}},
        {"no lightmap: the (black) ambient", -1, {0.5f, 1, 0, 0}, {0, 0, 0}},
        {"an index past the lightmaps: none", 3, {0.5f, 1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quad->lightmapIndex = c.index;
        quad->lightmapScaleOffset = c.scaleOffset;
        Runtime::Step(1.0 / 60);
        ExpectNear(At(16, 24), c.seen);
    }
}

// A white quad 10 m ahead in black fog: how much of the white is left says how thick the fog is.
TEST_F(EnvironmentDrawingTest, FogThickensWithDistanceByItsMode) {
    Quad(Unlit(Color::white()), 10, 20);
    RenderSettings& env = RenderSettings::current();
    env.fog = true;
    env.fogColor = Color::black();
    struct Case {
        FogMode mode;
        float density;
        float left;  // of the colour at 10 m
    };
    // Linear leaves (20 - 10) / (20 - 0) = 0.5. Exponential leaves e^-(0.05 × 10), about 0.61 or
    // 155 of 255. The squared mode leaves e^-(0.5²), about 0.78 or 199, so it is thinner here at
    // the same density.
    const Case cases[] = {
        {FogMode::Linear, 0, 0.5f},  // start 0, end 20
        {FogMode::Exponential, 0.05f, std::exp(-0.5f)},
        {FogMode::ExponentialSquared, 0.05f, std::exp(-0.25f)},
    };
    env.fogStartDistance = 0;
    env.fogEndDistance = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        env.fogMode = c.mode;
        env.fogDensity = c.density;
        Runtime::Step(1.0 / 60);
        ExpectNear(At(16, 24), Channel(c.left));
    }
}

TEST_F(EnvironmentDrawingTest, ACameraClearingToTheSkyDrawsTheSkyMaterial) {
    cameraSettings->clearFlags = CameraClearFlags::Sky;
    auto sky = std::make_shared<Material>("Sky");
    // All three bands get one colour, so the result does not depend on where the horizon falls in
    // the picture.
    for (const char* band : {"_TopColor", "_HorizonColor", "_BottomColor"}) sky->SetColor(band, Color::green());
    RenderSettings::current().skybox = sky;
    Runtime::Step(1.0 / 60);
    // One pixel near the top and one near the bottom show that the sky fills the picture.
    ExpectNear(At(16, 2), {0, 255, 0});
    ExpectNear(At(16, 46), {0, 255, 0});

    // A sky of another shader (a full-target pass, as a sky is drawn over the whole picture) draws that shader.
    auto plain = std::make_shared<Material>(Shader::Add(Shader(
        "Test/PlainSky", {FullTargetShaderPass("Sky", "uniform vec4 _Color; out vec4 o_Color; void main() { o_Color = _Color; }")})));
    plain->SetColor(Color::blue());
    RenderSettings::current().skybox = plain;
    Runtime::Step(1.0 / 60);
    ExpectNear(At(16, 24), {0, 0, 255});
}

// Inverts the final image, then adds blue where the depth texture has something nearer than the far plane.
class InvertAndMarkNear : public Component, public RenderImageHook {
public:
    InvertAndMarkNear() {
        // The shader is built and registered once, on first use, and shared by later instances;
        // each instance has its own material.
        static const Shader* shader = Shader::Add(Shader(
            "Test/InvertAndMarkNear",
            {FullTargetShaderPass("Invert", R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = vec4(1.0 - texture(_MainTex, v_UV).rgb, 1.0); }
)"),
             [] {
                 ShaderPass mark = FullTargetShaderPass("Mark", R"(
in vec2 v_UV;
uniform sampler2D _CameraDepthTexture;
out vec4 o_Color;
void main() { o_Color = vec4(0.0, 0.0, texture(_CameraDepthTexture, v_UV).r < 1.0 ? 1.0 : 0.0, 1.0); }
)");
                 // The second pass adds to the first one's result. Drawn the normal way, it would
                 // replace the inverted image with plain black and blue.
                 mark.additive = true;
                 return mark;
             }()}));
        material = std::make_shared<Material>(shader);
    }
    void OnRenderImage(CommandBuffer& cmd, RenderTargetIdentifier source, RenderTargetIdentifier destination) override {
        ++calls;
        // Pass -1 stands for all passes in their order, so the invert pass runs before the mark is
        // added.
        cmd.Blit(source, destination, material.get(), -1);
    }
    std::shared_ptr<Material> material;
    int calls = 0;
};

TEST_F(EnvironmentDrawingTest, AFinalImageHookOnTheCameraBlitsAllPassesAndReadsTheDepthTexture) {
    // The mark pass samples the camera's depth, so the camera has to be told to provide it.
    cameraSettings->depthTexture = true;
    Quad(Unlit(Color::white()), 5, 1);
    auto* hook = camera->gameObject()->AddComponent<InvertAndMarkNear>();
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(hook->calls, 1);
    ExpectNear(At(2, 2), {0, 255, 255});   // the red background, inverted, far: no mark
    ExpectNear(At(16, 24), {0, 0, 255});  // the white quad, inverted to black, near: marked

    hook->SetEnabled(false);
    Runtime::Step(1.0 / 60);
    // A disabled hook is not called, and the picture still arrives: the background below is plain
    // red again.
    EXPECT_EQ(hook->calls, 1);
    ExpectNear(At(2, 2), {255, 0, 0});
}

}  // namespace
