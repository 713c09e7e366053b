/*
 * Drives the interface's in-and-out animations, first through a bare view that collects them and
 * waits for them, then one at a time. The fixture builds the objects, sets positions and times,
 * and calls Init last, so that the view finds its animations already configured. A test starts a
 * direction, advances a known number of frames and reads sizes, positions, alphas and completions
 * before and after the set time. Frame counts and Time values belong together: changing one means
 * working out the other again.
 */
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/anim/MonoUIAnimAlphaChange_Graphic.h"
#include "game/ui/anim/MonoUIAnimCanvasGroupFade.h"
#include "game/ui/anim/MonoUIExpandAnim.h"
#include "game/ui/anim/MonoUIExpendAnim_Dynamic.h"
#include "game/ui/anim/MonoUIGetInAndOut.h"
#include "game/ui/anim/MonoUIGetInAndOut2.h"
#include "game/ui/anim/MonoUIGetInAndOut_MidSprit.h"
#include "game/ui/anim/MonoUIScaleAnim.h"
#include "support/IsolatedTest.h"

namespace {

// Leaves the view's own drawing steps empty, so whatever moves on screen comes from the collected
// animations alone.
class BareView : public AbsViewBase {
public:
    // Rises when a show completes, not when it is requested, which lets the tests tell a waiting
    // show from a finished one.
    int shows = 0;

protected:
    void InitViewElement() override {}
    void RegisterEvent() override {}
    void DrawView() override {}
    void CleanUp() override {}
    void OnShow() override {
        // The base handling still runs; the count is only added to it.
        AbsViewBase::OnShow();
        ++shows;
    }
};

// Builds a view holding a sliding panel, with a scaling button inside that panel, and a second
// scaling object directly under the view. The different times, 0.25 and 0.1, make it clear which
// animation the view waits for.
class InOutAnims : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        auto* canvas = engine::RectTransform::Create("canvas");
        canvas->SetSizeDelta({1080, 1920});
        auto* root = engine::RectTransform::Create("view", canvas);
        root->gameObject()->AddComponent<engine::CanvasGroup>();
        view = root->gameObject()->AddComponent<BareView>();
        auto* panel = engine::RectTransform::Create("panel", root);
        slide = panel->gameObject()->AddComponent<MonoUIGetInAndOut>();
        slide->InPos = {0, 0};
        slide->OutPos = {0, -1000};
        slide->Time = 0.25f;
        auto* button = engine::RectTransform::Create("button", panel);
        scale = button->gameObject()->AddComponent<MonoUIScaleAnim>();
        scale->Time = 0.1f;
        auto* hidden = engine::RectTransform::Create("own", root);
        // Cleared before Init so that the view leaves this animation out when it gathers its list.
        hidden->gameObject()->AddComponent<MonoUIScaleAnim>()->isControlByViewBase = false;
        view->Init(nullptr, &ViewCode::Main, {});
    }

    BareView* view = nullptr;
    MonoUIGetInAndOut* slide = nullptr;
    MonoUIScaleAnim* scale = nullptr;
};

TEST_F(InOutAnims, TheScreenCollectsItsAnimationsAndWaitsForTheLongest) {
    ASSERT_EQ(view->InOutAnimList.size(), 2u) << "the one its own code drives is left out";
    // Index 0 is the slide: its 0.25 exceeds the button's 0.1, so it sets how long the view waits.
    EXPECT_EQ(view->maxTimeIndex, 0);
    EXPECT_FLOAT_EQ(view->maxTime(), 0.25f);

    view->Show(true, false, {});
    // No frame has run yet, so Show itself must have put the panel at its out position and, below,
    // the button at scale 0.
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, -1000);
    auto* veil = slide->transform()->Find("image_dynamic_block");
    ASSERT_NE(veil, nullptr);
    EXPECT_NEAR(veil->gameObject()->GetComponent<engine::Image>()->color.a, 0.6f, 1e-4);
    // As the last sibling, the veil is drawn over the panel's other children, the button included.
    EXPECT_EQ(veil->GetSiblingIndex(), slide->transform()->childCount() - 1);
    EXPECT_EQ(scale->transform()->localScale().x, 0);

    // 10 frames of 0.02 make 0.2 s: the button's 0.1 s is over, but the slide's 0.25 s is not, so
    // the show is still pending. Six more reach 0.32 s.
    Frames(10, 0.02);
    EXPECT_EQ(view->shows, 0);
    Frames(6, 0.02);
    EXPECT_EQ(view->shows, 1);
    EXPECT_NEAR(slide->selfRectTransform->anchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(scale->transform()->localScale().x, 1, 1e-4);
    EXPECT_FALSE(veil->gameObject()->activeSelf()) << "the veil hides once clear";

    // The hide ends after the longest time and stops the tweens where they are.
    view->Hide(true);
    // 0.32 s again passes the 0.25 s wait. The panel was heading for -1000 but is only required to
    // be below -500, because it stays wherever its last update left it; the further frames prove
    // that nothing moves it any more.
    Frames(16, 0.02);
    EXPECT_EQ(view->canvasGroup()->alpha, 0);
    const float stopped = slide->selfRectTransform->anchoredPosition().y;
    EXPECT_LT(stopped, -500);
    Frames(5, 0.02);
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, stopped);
}

TEST_F(InOutAnims, AShowFinishedAtOnceTakesTheEndStateWithoutWaiting) {
    // Placed at the out position first, so the 0 read afterwards can only come from Show. The
    // immediate path makes no veil either.
    slide->selfRectTransform->SetAnchoredPosition({0, -1000});
    view->Show(true, true, {});
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, 0);
    EXPECT_EQ(slide->transform()->Find("image_dynamic_block"), nullptr);

    // Without animation nothing moves and nothing waits.
    slide->selfRectTransform->SetAnchoredPosition({0, -500});
    // -500 is neither the in nor the out position, so an animation that touched the panel at all
    // would be noticed. The show still completes during the call.
    view->Show(false, false, {});
    EXPECT_EQ(view->shows, 2);
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, -500);
}

TEST_F(InOutAnims, ACanvasGroupFadeRunsItsAlphaButReportsNoCompletion) {
    auto* group = engine::GameObject::Create("fade")->AddComponent<engine::CanvasGroup>();
    auto* fade = group->gameObject()->AddComponent<MonoUIAnimCanvasGroupFade>();
    fade->canvasGroup = group;
    fade->Time = 0.2f;
    bool completed = false;
    // The callback is not run on the animated path, even after 0.24 s of a 0.2 s fade, so code
    // that must follow this fade cannot rely on it.
    fade->DoAnim(true, false, [&] { completed = true; });
    EXPECT_EQ(group->alpha, 0);
    Frames(12, 0.02);
    EXPECT_NEAR(group->alpha, 1, 1e-4);
    EXPECT_FALSE(completed);
    // The flag is still false here, so finding it true shows that the immediate call ran the
    // callback before returning.
    fade->DoAnim(false, true, [&] { completed = true; });
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(completed) << "the immediate path still runs the callback";
}

// The size and colour members: each starts its direction from its start state, reaches its end state after
// Time and reports it, and the immediate operations take the end states at once.
TEST_F(InOutAnims, SizeAndColourAnimationsRunFromTheirStartToTheirEndState) {
    auto* root = engine::RectTransform::Create("anims");
    // The size is set before any component is added. The bar is given no sizes of its own, yet is
    // expected to open to 800, the width of its rectangle.
    auto make = [&](const char* name) {
        auto* rect = engine::RectTransform::Create(name, root);
        rect->SetSizeDelta({800, 100});
        return rect;
    };
    auto* expandRect = make("expand");
    auto* expand = expandRect->gameObject()->AddComponent<MonoUIExpandAnim>();
    expand->oriSize = {800, 100};
    expand->endSize = {0, 0};
    auto* barRect = make("bar");
    auto* bar = barRect->gameObject()->AddComponent<MonoUIGetInAndOut_MidSprit>();
    auto* dynamicRect = make("dynamic");
    auto* dynamic = dynamicRect->gameObject()->AddComponent<MonoUIExpendAnim_Dynamic>();
    dynamic->outSize = {200, 100};
    auto* tintRect = make("tint");
    auto* tintImage = tintRect->gameObject()->AddComponent<engine::Image>();
    // The image is coloured before the tint is added; 0.8 is the alpha the tint must return to,
    // rather than full opacity.
    tintImage->color = {1, 0.5f, 0, 0.8f};
    auto* tint = tintRect->gameObject()->AddComponent<MonoUIAnimAlphaChange_Graphic>();
    for (AbsInOutAnim* anim : std::initializer_list<AbsInOutAnim*>{expand, bar, dynamic, tint}) anim->Time = 0.2f;

    // Pairs an animation with a reader for the one value it changes, so a single loop can check
    // widths and an alpha alike; in and out are the values at the two ends.
    struct Case {
        AbsInOutAnim* anim;
        std::function<float()> read;
        float in, out;
    };
    const std::vector<Case> cases{
        {expand, [&] { return expandRect->sizeDelta().x; }, 800, 0},
        {bar, [&] { return barRect->sizeDelta().x; }, 800, 0},
        {dynamic, [&] { return dynamicRect->sizeDelta().x; }, static_cast<float>(engine::DeviceInfo::ScreenWidth()), 200},
        {tint, [&] { return tintImage->color.a; }, 0.8f, 0},
    };
    for (const Case& c : cases) {
        // Each pass ends by jumping back to its starting end. For the expansion, the first pass
        // runs 800 to 0 and returns to 800; the second must then jump to 0 at its start before it
        // grows.
        for (bool in : {false, true}) {
            int completed = 0;
            c.anim->DoAnim(in, false, [&] { ++completed; });
            EXPECT_FLOAT_EQ(c.read(), in ? c.out : c.in) << c.anim->gameObject()->name << " starts from the other end";
            // 5 frames make 0.1 s, half of Time, so no completion may be reported yet; 7 more make
            // 0.24 s, past the end.
            Frames(5, 0.02);
            EXPECT_EQ(completed, 0);
            Frames(7, 0.02);
            EXPECT_NEAR(c.read(), in ? c.in : c.out, 1e-3) << c.anim->gameObject()->name;
            EXPECT_EQ(completed, 1) << c.anim->gameObject()->name;
            // The opposite direction taken at once needs no frame: both the value and the second
            // completion are in place when the call returns.
            c.anim->DoAnim(!in, true, [&] { ++completed; });
            EXPECT_FLOAT_EQ(c.read(), in ? c.out : c.in) << c.anim->gameObject()->name << " at once";
            EXPECT_EQ(completed, 2);
        }
    }
    EXPECT_FLOAT_EQ(tintImage->color.r, 1) << "only the alpha changes";
}

// A middle bar's closing edges share its width once it is narrower than their two 500-wide halves.
TEST_F(InOutAnims, AMiddleBarsClosingEdgesShrinkWithItBelowATwoEdgesWidth) {
    auto* barRect = engine::RectTransform::Create("bar");
    barRect->SetSizeDelta({1600, 60});
    auto edge = [&](const char* name) {
        auto* rect = engine::RectTransform::Create(name, barRect);
        // The edges begin only 10 wide, so the 500 expected later must have been set by the
        // animation.
        rect->SetSizeDelta({10, 60});
        return engine::Ref<engine::Image>(rect->gameObject()->AddComponent<engine::Image>());
    };
    auto* bar = barRect->gameObject()->AddComponent<MonoUIGetInAndOut_MidSprit>();
    bar->image_left_gradint = edge("left");
    bar->image_right_gradint = edge("right");
    bar->image_left_gradint_mid = edge("left_mid");
    bar->image_right_gradint_mid = edge("right_mid");
    bar->Time = 0.2f;

    // Closing switches to the middle pair of edges and turns the outer pair off straight away,
    // before the first frame.
    bar->DoGetOut({});
    EXPECT_TRUE(bar->image_left_gradint_mid->gameObject()->activeSelf());
    EXPECT_FALSE(bar->image_left_gradint->gameObject()->activeSelf());
    // After 0.04 s of 0.2 s the bar has lost a fifth of its 1600. Half of 1280 is 640, so each
    // edge stays at its limit of 500.
    Frames(2, 0.02);  // 1280 wide
    EXPECT_FLOAT_EQ(bar->image_right_gradint_mid->rectTransform()->sizeDelta().x, 500);
    // At 0.12 s the bar is 640 wide, less than two full edges, so each takes half: 320. Without
    // this the two would overlap.
    Frames(4, 0.02);  // 640 wide
    EXPECT_NEAR(bar->image_right_gradint_mid->rectTransform()->sizeDelta().x, barRect->sizeDelta().x / 2, 1e-3);
    EXPECT_LT(barRect->sizeDelta().x, 1000);
    Frames(6, 0.02);
    EXPECT_FALSE(bar->image_left_gradint_mid->gameObject()->activeSelf()) << "the edges go when it has closed";
}

// The targets of a dynamic expansion ride under it and go back to their own parents, unchanged, after it.
TEST_F(InOutAnims, ADynamicExpansionHoldsItsTargetsInPlaceAndGivesThemBack) {
    auto* holder = engine::RectTransform::Create("holder");
    auto* label = engine::RectTransform::Create("label", holder);
    // The corner anchors and the offset are what a change of parent could disturb, so they are set
    // explicitly and compared at the end.
    label->SetAnchors({0, 0}, {0, 0});
    label->SetAnchoredPosition({40, 30});
    label->SetSizeDelta({120, 50});
    auto* panel = engine::RectTransform::Create("panel");
    panel->SetSizeDelta({400, 100});
    panel->gameObject()->SetActive(false);  // its creation step runs with the targets set
    auto* dynamic = panel->gameObject()->AddComponent<MonoUIExpendAnim_Dynamic>();
    dynamic->targetList = {engine::Ref<engine::RectTransform>(label)};
    panel->gameObject()->SetActive(true);
    dynamic->outSize = {0, 100};
    dynamic->Time = 0.2f;
    // Taken while the label is still under its holder; this is the position it must keep while the
    // panel beneath it widens from 0.
    const engine::Vector3 world = label->position();

    dynamic->DoGetIn({});
    // The label changes parent as soon as the expansion starts, before any frame.
    EXPECT_EQ(label->parent(), panel);
    Frames(5, 0.02);
    EXPECT_NEAR((label->position() - world).magnitude(), 0, 1e-3) << "still where it was on the screen";
    Frames(7, 0.02);
    EXPECT_EQ(label->parent(), holder);
    // Exact comparisons: the label must get back the very values it had, not ones worked out again
    // from its world position with rounding.
    EXPECT_EQ(label->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(label->anchoredPosition(), engine::Vector2(40, 30));
    EXPECT_EQ(label->sizeDelta(), engine::Vector2(120, 50));
}

}  // namespace

// The result screen's panels: in from the first station to the middle one, out to the last, then switched off.
TEST_F(InOutAnims, AThreeStationSlideGoesInToItsMiddleStationAndOutToItsLastThenSwitchesOff) {
    auto* panel = engine::RectTransform::Create("panel");
    // Hides the fixture's member of the same name; this test uses a separate animation outside the
    // view.
    auto* slide = panel->gameObject()->AddComponent<MonoUIGetInAndOut2>();
    slide->InPos = {1000, 0};
    slide->NormalPos = {0, 0};
    slide->OutPos = {-1000, 0};
    slide->isNeedBlockImage = false;
    // Stations are numbered from 0, so 2 is the last one, OutPos, and 3 is the first index to be
    // refused.
    slide->SetPos(2);
    EXPECT_EQ(panel->anchoredPosition().x, -1000);
    EXPECT_THROW(
        try { slide->SetPos(3); } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "数值超出范围，需要在[0,2]范围内");
            throw;
        },
        std::out_of_range);
    int arrived = 0;
    // The panel stands at -1000 from SetPos, so reading 1000 right after the call shows that the
    // slide jumps to its first station instead of starting from where it was.
    slide->DoAnim(true, [&] { ++arrived; });
    EXPECT_EQ(panel->anchoredPosition().x, 1000) << "starts at its first station";
    // Time is left at its default here, so the 20 steps, a third of a second, have to cover it; a
    // longer default would need more steps.
    for (int i = 0; i < 20; ++i) engine::Runtime::Step(1.0 / 60);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(panel->anchoredPosition().x, 0, 0.01f);
    slide->DoAnim(false, [&] { ++arrived; });
    for (int i = 0; i < 20; ++i) engine::Runtime::Step(1.0 / 60);
    EXPECT_EQ(arrived, 2);
    EXPECT_NEAR(panel->anchoredPosition().x, -1000, 0.01f);
    // Only the way out switches the object off, and its callback has still run, as the count of 2
    // shows.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}
