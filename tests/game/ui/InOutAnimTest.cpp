#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/anim/MonoUIAnimCanvasGroupFade.h"
#include "game/ui/anim/MonoUIGetInAndOut.h"
#include "game/ui/anim/MonoUIGetInAndOut2.h"
#include "game/ui/anim/MonoUIScaleAnim.h"
#include "support/IsolatedTest.h"

namespace {

class BareView : public AbsViewBase {
public:
    int shows = 0;

protected:
    void InitViewElement() override {}
    void RegisterEvent() override {}
    void DrawView() override {}
    void CleanUp() override {}
    void OnShow() override {
        AbsViewBase::OnShow();
        ++shows;
    }
};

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
        hidden->gameObject()->AddComponent<MonoUIScaleAnim>()->isControlByViewBase = false;
        view->Init(nullptr, &ViewCode::Main, {});
    }

    BareView* view = nullptr;
    MonoUIGetInAndOut* slide = nullptr;
    MonoUIScaleAnim* scale = nullptr;
};

TEST_F(InOutAnims, TheScreenCollectsItsAnimationsAndWaitsForTheLongest) {
    ASSERT_EQ(view->InOutAnimList.size(), 2u) << "the one its own code drives is left out";
    EXPECT_EQ(view->maxTimeIndex, 0);
    EXPECT_FLOAT_EQ(view->maxTime(), 0.25f);

    view->Show(true, false, {});
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, -1000);
    auto* veil = slide->transform()->Find("image_dynamic_block");
    ASSERT_NE(veil, nullptr);
    EXPECT_NEAR(veil->gameObject()->GetComponent<engine::Image>()->color.a, 0.6f, 1e-4);
    EXPECT_EQ(veil->GetSiblingIndex(), slide->transform()->childCount() - 1);
    EXPECT_EQ(scale->transform()->localScale().x, 0);

    Frames(10, 0.02);
    EXPECT_EQ(view->shows, 0);
    Frames(6, 0.02);
    EXPECT_EQ(view->shows, 1);
    EXPECT_NEAR(slide->selfRectTransform->anchoredPosition().y, 0, 1e-3);
    EXPECT_NEAR(scale->transform()->localScale().x, 1, 1e-4);
    EXPECT_FALSE(veil->gameObject()->activeSelf()) << "the veil hides once clear";

    // The hide ends after the longest time and stops the tweens where they are.
    view->Hide(true);
    Frames(16, 0.02);
    EXPECT_EQ(view->canvasGroup()->alpha, 0);
    const float stopped = slide->selfRectTransform->anchoredPosition().y;
    EXPECT_LT(stopped, -500);
    Frames(5, 0.02);
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, stopped);
}

TEST_F(InOutAnims, AShowFinishedAtOnceTakesTheEndStateWithoutWaiting) {
    slide->selfRectTransform->SetAnchoredPosition({0, -1000});
    view->Show(true, true, {});
    EXPECT_EQ(view->shows, 1);
    EXPECT_EQ(slide->selfRectTransform->anchoredPosition().y, 0);
    EXPECT_EQ(slide->transform()->Find("image_dynamic_block"), nullptr);

    // Without animation nothing moves and nothing waits.
    slide->selfRectTransform->SetAnchoredPosition({0, -500});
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
    fade->DoAnim(true, false, [&] { completed = true; });
    EXPECT_EQ(group->alpha, 0);
    Frames(12, 0.02);
    EXPECT_NEAR(group->alpha, 1, 1e-4);
    EXPECT_FALSE(completed);
    fade->DoAnim(false, true, [&] { completed = true; });
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(completed) << "the immediate path still runs the callback";
}

}  // namespace

// The result screen's panels: in from the first station to the middle one, out to the last, then switched off.
TEST_F(InOutAnims, AThreeStationSlideGoesInToItsMiddleStationAndOutToItsLastThenSwitchesOff) {
    auto* panel = engine::RectTransform::Create("panel");
    auto* slide = panel->gameObject()->AddComponent<MonoUIGetInAndOut2>();
    slide->InPos = {1000, 0};
    slide->NormalPos = {0, 0};
    slide->OutPos = {-1000, 0};
    slide->isNeedBlockImage = false;
    slide->SetPos(2);
    EXPECT_EQ(panel->anchoredPosition().x, -1000);
    EXPECT_THROW(
        try { slide->SetPos(3); } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "数值超出范围，需要在[0,2]范围内");
            throw;
        },
        std::out_of_range);
    int arrived = 0;
    slide->DoAnim(true, [&] { ++arrived; });
    EXPECT_EQ(panel->anchoredPosition().x, 1000) << "starts at its first station";
    for (int i = 0; i < 20; ++i) engine::Runtime::Step(1.0 / 60);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(panel->anchoredPosition().x, 0, 0.01f);
    slide->DoAnim(false, [&] { ++arrived; });
    for (int i = 0; i < 20; ++i) engine::Runtime::Step(1.0 / 60);
    EXPECT_EQ(arrived, 2);
    EXPECT_NEAR(panel->anchoredPosition().x, -1000, 0.01f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}
