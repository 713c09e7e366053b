/*
 * Checks layout helpers on a child rectangle inside a 400 by 300 parent: changing one axis at a
 * time, clearing offsets, and converting between named presets and raw anchor or pivot values.
 * Offsets and size depend on the anchors, so the tests set the anchors before they read either.
 * Several tests go through a series of calls on the same rectangle, where each check of an
 * unchanged value relies on the call before it.
 */
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "engine/core/Runtime.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/utilities/RectTransformExtend.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

class RectTransformExtendTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        parent = RectTransform::Create("parent");
        parent->SetSizeDelta({400, 300});
        rect = RectTransform::Create("rect", parent);
    }
    RectTransform* parent = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(RectTransformExtendTest, OneAxisAtATime) {
    rect->SetAnchoredPosition({1, 2});
    rect->SetSizeDelta({30, 40});
    RectTransformExtension::SetAnchoredPositionX(*rect, 9);
    RectTransformExtension::SetSizeDeltaY(*rect, 7);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(9, 2));
    EXPECT_EQ(rect->sizeDelta(), Vector2(30, 7));

    // With anchors stretched over the parent, the offsets are distances from its edges, so the
    // width is 400 - 10 - 0 = 390.
    rect->SetAnchors({0, 0}, {1, 1});
    // Clears what the earlier position and size left in the offsets, which is why the axes not set
    // below read 0.
    RectTransformExtension::InitOffsetMaxMin(*rect);
    RectTransformExtension::SetOffsetMaxX(*rect, -10);
    RectTransformExtension::SetOffsetMinY(*rect, 20);
    EXPECT_EQ(rect->offsetMax(), Vector2(-10, 0));
    EXPECT_EQ(rect->offsetMin(), Vector2(0, 20));
    EXPECT_NEAR(rect->rect().width, 390, 1e-4f);
}

TEST_F(RectTransformExtendTest, InitScaleAndPosClearsTheAxesAsked) {
    rect->SetAnchors({0, 0}, {1, 1});
    // Run before each call, because the previous one has already cleared some of these values.
    auto offsetsSet = [&] {
        rect->SetLocalScale({2, 2, 2});
        rect->SetOffsetMin({5, 6});
        rect->SetOffsetMax({-7, -8});
    };
    offsetsSet();
    // The third flag alone clears both axes, while the first alone, used further down, clears just
    // the horizontal one. The scale goes back to one here.
    RectTransformExtension::InitScaleAndPos(*rect, false, false, true);
    EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));
    EXPECT_EQ(rect->localScale(), engine::Vector3::one());

    offsetsSet();
    RectTransformExtension::InitScaleAndPos(*rect, true, false, false);
    EXPECT_EQ(rect->offsetMin().x, 0.0f);
    EXPECT_EQ(rect->offsetMax().x, 0.0f);
    EXPECT_NE(rect->offsetMin().y, 0.0f) << "the vertical offsets stay";
    EXPECT_NE(rect->offsetMax().y, 0.0f);
    EXPECT_EQ(rect->anchoredPosition3D().z, 0.0f);
}

TEST_F(RectTransformExtendTest, AnchorPresetsSetAndReadBack) {
    RectTransformExtensions::SetAnchor(*rect, AnchorPresets::StretchAll, 3, -4);
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(3, -4));
    EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(*rect), AnchorPresets::StretchAll);

    // This preset moves the position but leaves the anchors as they were, so the full stretch set
    // above is still in place.
    RectTransformExtensions::SetAnchor(*rect, AnchorPresets::BottomStretch, 8, 9);
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1)) << "anchors kept";
    EXPECT_EQ(rect->anchoredPosition(), Vector2(8, 9));
    // A value outside the enum must leave the anchors alone too.
    RectTransformExtensions::SetAnchor(*rect, static_cast<AnchorPresets>(99), 1, 1);
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));

    // Each row gives the minimum anchor, the maximum anchor and the preset read back. The 0.3 to
    // 0.7 row fits no preset and falls back to MiddleCenter, so that result does not prove that
    // the anchors are centred.
    const struct {
        Vector2 min, max;
        AnchorPresets expected;
    } cases[] = {
        {{0, 1}, {0, 1}, AnchorPresets::TopLeft},
        {{1, 0}, {1, 0}, AnchorPresets::BottomRight},
        {{0, 0.5f}, {1, 0.5f}, AnchorPresets::HorStretchMiddle},
        {{0.5f, 0}, {0.5f, 1}, AnchorPresets::VertStretchCenter},
        {{0, 0}, {1, 0}, AnchorPresets::HorStretchBottom},
        {{0.3f, 0.3f}, {0.7f, 0.7f}, AnchorPresets::MiddleCenter},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, AnchorPresets::MiddleCenter},
    };
    for (const auto& c : cases) {
        rect->SetAnchors(c.min, c.max);
        EXPECT_EQ(RectTransformExtensions::GetAnchorPresets(*rect), c.expected);
    }
}

TEST_F(RectTransformExtendTest, PivotPresetsSetAndReadBackWithinTolerance) {
    RectTransformExtensions::SetPivot(*rect, PivotPresets::BottomRight);
    EXPECT_EQ(rect->pivot(), Vector2(1, 0));
    RectTransformExtensions::SetPivot(*rect, static_cast<PivotPresets>(42));
    EXPECT_EQ(rect->pivot(), Vector2(1, 0)) << "unknown preset: nothing changes";

    // Off by about one millionth, which still counts as 1. The 0.25 used next is no preset value
    // and falls back to MiddleCenter.
    rect->SetPivot({0.5f, 1.000001f});
    EXPECT_EQ(RectTransformExtensions::GetPivotPresets(*rect), PivotPresets::TopCenter);
    rect->SetPivot({0.25f, 0.5f});
    EXPECT_EQ(RectTransformExtensions::GetPivotPresets(*rect), PivotPresets::MiddleCenter);
    EXPECT_EQ(RectTransformExtensions::vMidRight, Vector2(1, 0.5f));
}

}  // namespace
