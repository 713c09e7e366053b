/*
 * Renders each listed vehicle off screen and counts the pixels that show its paint. The context
 * must exist before the backend and outlive it, which sets the order in SetUp and TearDown. On a
 * machine without a usable device the tests are skipped before the world is built.
 */
#include "VehicleFixture.h"

#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/CameraRenderSettings.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/OffscreenContext.h"

namespace {

// Each vehicle drawn from its model: a camera three quarters from the front, a sun.
class VehicleLook : public VehicleTest {
protected:
    void SetUp() override {
        std::string error;
        context = engine::OffscreenContext::Create(error);
        // The skip returns from here, yet the test framework still calls TearDown, which therefore
        // has to check the context itself.
        if (!context) GTEST_SKIP() << "no EGL device can be made: " << error;
        VehicleTest::SetUp();
        engine::Graphics::SetBackend(std::make_unique<engine::GlBackend>(true));
        engine::Graphics::SetSurfaceSize(kWidth, kHeight);
        engine::DeviceInfo::SetScreenSize(kWidth, kHeight);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        auto* settings = eye->AddComponent<engine::CameraRenderSettings>();
        settings->clearFlags = engine::CameraClearFlags::SolidColor;
        settings->backgroundColor = engine::Color(0.55f, 0.7f, 0.9f, 1);
        eye->transform()->SetPosition({2.6f, 1.5f, 3.4f});
        eye->transform()->LookAt(engine::Vector3(0, 0.7f, 0));
        engine::GameObject* sun = engine::GameObject::Create("sun");
        sun->AddComponent<engine::Light>();
        sun->transform()->SetEulerAngles({50, -30, 0});
    }
    void TearDown() override {
        if (!context) return;
        // The world goes first, while the backend still exists for whatever its objects hold
        // there; the context goes last.
        VehicleTest::TearDown();
        engine::Graphics::SetBackend(nullptr);
        context.reset();
    }

    // How many pixels are nearer to `color` than to the sky, out of the picture.
    int PixelsLike(engine::Color color) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(engine::Graphics::backend().ReadPixels(0, w, h, rgba));
        int count = 0;
        // Four bytes make one pixel, and the bound i + 3 keeps an incomplete last one from being
        // read.
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const float r = rgba[i] / 255.0f, g = rgba[i + 1] / 255.0f, b = rgba[i + 2] / 255.0f;
            // Lit paint keeps its hue: the channels stand in the paint's order.
            const bool order = (color.r >= color.g) == (r >= g) && (color.g >= color.b) == (g >= b) &&
                               (color.r >= color.b) == (r >= b);
            // The order alone would let grey through, since equal channels pass each >= test, so
            // the channels must also lie more than 0.25 apart. The sky's spread is 0.35, so only
            // its order, blue over green over red, keeps it out. A paint with that same order
            // would count the sky as well.
            const float spread = std::max({r, g, b}) - std::min({r, g, b});
            if (order && spread > 0.25f) ++count;
        }
        return count;
    }

    static constexpr int kWidth = 240, kHeight = 180;
    std::unique_ptr<engine::OffscreenContext> context;
};

TEST_F(VehicleLook, EveryVehicleShowsItsBodyInItsPaint) {
    struct Case {
        int id;
        engine::Color paint;
    } cases[] = {{2000001, {0.95f, 0.78f, 0.1f, 1}}, {2000003, {0.85f, 0.15f, 0.12f, 1}},
                 {2000004, {0.2f, 0.75f, 0.3f, 1}}, {2000006, {0.55f, 0.25f, 0.85f, 1}}};
    for (const Case& c : cases) {
        for (const char* variant : {"", "_high"}) {
            const std::string key = "car_" + std::to_string(c.id) + variant;
            engine::GameObject* car = Vehicle(key, {0, 0, 0});
            engine::Graphics::RenderFrame();
            // The limit is half a percent of the picture: 240 * 180 / 200 = 216 pixels.
            EXPECT_GT(PixelsLike(c.paint), kWidth * kHeight / 200) << key << " shows its paint";
            // Removed at once, because no frame runs before the next vehicle is made at the same
            // place and both would be in its picture.
            engine::Object::DestroyImmediate(car);
        }
    }
}

}  // namespace
