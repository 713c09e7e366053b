/*
 * Gives the UI tests a common ground: a fixed portrait screen, builders for canvases, child rects
 * and sprites, and comparisons of vectors with a tolerance. A test usually makes an overlay canvas
 * first, hangs children below it and then adds the components it needs. Sprites made here belong
 * to the fixture and live until TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/layout/RectTransform.h"
#include "support/IsolatedTest.h"

// A fresh runtime on a 1080x1920 screen with a quiet log.
class UITest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // Set after the base class has prepared the test, so the size applies to the state the
        // test will use.
        engine::DeviceInfo::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        // Sprites and their hold on the textures are released before the base class tears down the
        // rest.
        sprites_.clear();
        IsolatedTest::TearDown();
    }

    // An overlay canvas scaled for a 1080x1920 layout.
    static engine::Canvas* OverlayCanvas(const std::string& name = "Canvas") {
        engine::RectTransform* rt = engine::RectTransform::Create(name);
        auto* canvas = rt->gameObject()->AddComponent<engine::Canvas>();
        auto* scaler = rt->gameObject()->AddComponent<engine::CanvasScaler>();
        // This equals the fixture's screen size, so one canvas unit is one pixel and tests can
        // compare plain numbers.
        scaler->referenceResolution = {1080, 1920};
        return canvas;
    }

    // A child rect of the given size at the parent's centre.
    static engine::RectTransform* Child(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position = {}) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        // The size delta is the real size only while both anchors coincide. A test that spreads
        // the anchors afterwards changes the size as well.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // A sprite over the whole of a texture of that size, kept alive by the fixture.
    engine::Sprite* MakeSprite(int width, int height, engine::Vector4 border = {}, float pixelsPerUnit = 100.0f) {
        // The sprite shares ownership of the texture, so nothing else has to keep it.
        auto texture = std::make_shared<engine::Texture2D>(width, height);
        sprites_.push_back(std::make_unique<engine::Sprite>(
            texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
            engine::Vector2(0.5f, 0.5f), border, pixelsPerUnit));
        // The caller borrows this pointer until TearDown. Later calls may grow the vector, but the
        // sprites themselves stay where they are.
        return sprites_.back().get();
    }

    // Compares each axis on its own and prints the whole vector when one is off.
    static void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
        EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
    }
    // Bounds the distance between the points, so small errors on several axes add up.
    static void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
        EXPECT_LT(engine::Vector3::Distance(actual, expected), tolerance)
            << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

private:
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};
