/*
 * Gives a test a real OpenGL picture of 32 by 48 pixels to draw into and read back. SetUp makes
 * the context first, then the scene and the backend, and skips the test where no context can be
 * made. A test builds its scene with the helpers, renders it, and checks single pixels with At and
 * ExpectNear.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/RenderTest.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/GlBackend.h"
#include "engine/render/OffscreenContext.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"

namespace engine::testing {

struct Pixel {
    int r, g, b;
};

// Draws with the OpenGL backend into a small off-screen picture.
class OffscreenTest : public RenderTest {
protected:
    void SetUp() override {
        std::string error;
        context = OffscreenContext::Create(error);
        if (!context) GTEST_SKIP() << "no EGL device can be made: " << error;
        RenderTest::SetUp();
        Graphics::SetBackend(std::make_unique<GlBackend>(true));
        Graphics::SetSurfaceSize(32, 48);
        DeviceInfo::SetScreenSize(32, 48);  // what screen-space canvases cover
        cameraSettings->clearFlags = CameraClearFlags::SolidColor;
        // A pixel that nothing covers reads as about 255, 0, 0.
        cameraSettings->backgroundColor = Color::red();
    }
    void TearDown() override {
        // GoogleTest calls TearDown even after SetUp has skipped; without a context the base SetUp
        // never ran.
        if (!context) return;
        // The base drops the backend, so the context must still exist during this call.
        RenderTest::TearDown();
        context.reset();
    }

    Pixel At(int x, int y) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(Graphics::backend().ReadPixels(0, w, h, rgba));
        // Four bytes a pixel, row after row: at width 32, x 16 and y 24 start at byte (24 * 32 +
        // 16) * 4 = 3136.
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    static std::shared_ptr<Material> Unlit(Color c) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor(c);
        return m;
    }

    // A canvas (screen overlay until told otherwise) on a new root object.
    static Canvas* NewCanvas() {
        GameObject* root = GameObject::Create("canvas");
        root->AddComponent<RectTransform>();
        return root->AddComponent<Canvas>();
    }
    // An image of `color` over the whole of `parent`, drawn after its other children.
    static Image* Panel(Transform* parent, const char* name, Color color) {
        RectTransform* rect = RectTransform::Create(name, parent);
        // Anchors on the parent's corners with a zero size delta make the rectangle follow the
        // parent's size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        Image* image = rect->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }

    std::unique_ptr<OffscreenContext> context;
};

// Each channel may be off by 3 to allow for rounding: 252 passes for 255, 251 does not.
inline void ExpectNear(Pixel p, Pixel want) {
    EXPECT_NEAR(p.r, want.r, 3);
    EXPECT_NEAR(p.g, want.g, 3);
    EXPECT_NEAR(p.b, want.b, 3);
}

}  // namespace engine::testing

using engine::testing::ExpectNear;
using engine::testing::OffscreenTest;
using engine::testing::Pixel;
