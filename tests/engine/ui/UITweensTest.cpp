/*
 * Runs the tween shortcuts for UI components over simulated frames and checks where they end. The
 * tests start tweens, step frames well past the duration and compare the final values. They also
 * cover the two things that can hold a tween up or end it early: the time scale and the
 * destruction of its target.
 */
#include "UIFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Slider.h"

namespace {

using engine::Vector2;

TEST_F(UITest, RectTweensReachTheirEndsAndDieWithTheirObject) {
    engine::RectTransform* parent = engine::RectTransform::Create("parent");
    parent->SetSizeDelta({400, 400});
    engine::RectTransform* rt = Child(parent, "moving", {100, 100});
    // Both anchors at the parent's lower left corner make the anchored position count from there.
    rt->SetAnchors({0, 0}, {0, 0});
    engine::DOAnchorPos(*rt, {50, 60}, 0.5f).SetEase(engine::Ease::Linear);
    engine::DOSizeDelta(*rt, {200, 10}, 0.5f);
    Frames(60);
    ExpectNear(rt->anchoredPosition(), {50, 60});
    ExpectNear(rt->sizeDelta(), {200, 10});
    // The parent is 400 wide with its origin at the centre, so its left edge is at -200 and 50
    // further is -150.
    EXPECT_NEAR(rt->localPosition().x, -200 + 50, 1e-3f) << "the local position follows";

    // Ten seconds is far longer than the frames that follow, so both tweens are still running when
    // their object is destroyed.
    engine::DOAnchorPosX(*rt, 0, 10);
    engine::DOAnchorPosY(*rt, 0, 10);
    Frames(2);
    engine::Object::Destroy(rt->gameObject());
    Frames(2);
    // The earlier two have finished and these two went with their target, so none is left to write
    // to a destroyed object.
    EXPECT_EQ(engine::Tweens::TotalPlayingTweens(), 0);
}

TEST_F(UITest, GraphicGroupSliderAndTextTweens) {
    engine::Canvas* canvas = OverlayCanvas();
    engine::RectTransform* rt = Child(canvas->transform(), "box", {10, 10});
    auto* graphic = rt->gameObject()->AddComponent<engine::Graphic>();
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
    auto* label = Child(canvas->transform(), "label", {10, 10})->gameObject()->AddComponent<engine::Text>();

    // Stops game time before the tweens start, so only the one on real time can advance.
    engine::Time::SetTimeScale(0);
    engine::DOFade(*graphic, 0.0f, 0.2f).SetUpdate(true);  // real time, so it runs at time scale 0
    engine::DOFade(*group, 0.25f, 0.2f);
    engine::DOValue(*slider, 2.0f, 0.2f);
    engine::DOText(*label, "<b>通行证</b>", 0.2f);
    Frames(30);
    EXPECT_EQ(graphic->color.a, 0.0f);
    EXPECT_EQ(group->alpha, 1.0f) << "game time stands still";

    engine::Time::SetTimeScale(1);
    // The three waiting tweens now run beside this one, which replaces the colour whose alpha the
    // first fade took to 0.
    engine::DOColor(*graphic, engine::Color::red(), 0.2f);
    Frames(30);
    EXPECT_EQ(group->alpha, 0.25f);
    // The target of 2 lies above the slider's maximum of 1, and the tween goes through the
    // slider's own limit.
    EXPECT_EQ(slider->value(), 1.0f) << "clamped by the slider on the way";
    EXPECT_EQ(label->text, "<b>通行证</b>");
    EXPECT_EQ(graphic->color, engine::Color::red());
}

}  // namespace
