/*
 * Drives a toast manager built by hand from a canvas and one template toast, then watches toasts
 * appear, fade and go back to its pool. SetUp fills the template before calling Awake, and the
 * tests look only at the manager's child toasts and at floatTextStack, the pool. Time moves
 * through Frames in 0.02 s pieces, so 50 frames are one second.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/ui/toast/KTFloatText.h"
#include "game/ui/toast/MyFloatTextManager.h"
#include "support/IsolatedTest.h"

namespace {

class Toasts : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        auto* canvas = engine::RectTransform::Create("toasts");
        auto* toast = engine::RectTransform::Create("KTFloatText", canvas);
        templateToast = toast->gameObject()->AddComponent<KTFloatText>();
        templateToast->image_left = engine::RectTransform::Create("image_left", toast)->gameObject()->AddComponent<engine::Image>();
        templateToast->floatText = engine::RectTransform::Create("floatText", toast)->gameObject()->AddComponent<engine::Text>();
        manager = canvas->gameObject()->AddComponent<MyFloatTextManager>();
        manager->floatText = templateToast;
        // Called by hand, and last, because the template and its two graphics have to be assigned
        // first.
        manager->Awake();
    }
    // The toasts on screen.
    std::vector<KTFloatText*> Shown() {
        std::vector<KTFloatText*> shown;
        for (auto* toast : manager->GetComponentsInChildren<KTFloatText>()) shown.push_back(toast);
        return shown;
    }

    MyFloatTextManager* manager = nullptr;
    KTFloatText* templateToast = nullptr;
};

TEST_F(Toasts, AToastStandsThenFloatsUpFadingAndReturnsToThePool) {
    manager->ShowFloatText("槽位已满");
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    KTFloatText* toast = shown[0];
    // What is shown is another object than the template, and the count of one means the template
    // is not on screen beside it.
    EXPECT_NE(toast, templateToast);
    EXPECT_EQ(toast->floatText->text, "槽位已满");

    Frames(55, 0.02);  // 1.1 s: standing
    EXPECT_EQ(toast->transform()->localPosition().y, 0);
    EXPECT_EQ(toast->floatText->color.a, 1);
    Frames(30, 0.02);  // fading
    EXPECT_GT(toast->transform()->localPosition().y, 0);
    EXPECT_LT(toast->floatText->color.a, 1);
    EXPECT_LT(toast->image_left->color.a, 1);
    // 125 frames in all, 2.5 s after the toast appeared.
    Frames(40, 0.02);
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(manager->floatTextStack.size(), 1u);

    // Reused, opaque and at the centre again.
    manager->ShowFloatText("again");
    // The same pointer comes back, so the pooled toast was taken out and no new one was made.
    EXPECT_EQ(Shown(), std::vector<KTFloatText*>{toast});
    EXPECT_EQ(toast->floatText->color.a, 1);
    EXPECT_EQ(toast->transform()->localPosition().y, 0);
    EXPECT_TRUE(manager->floatTextStack.empty());
}

TEST_F(Toasts, ThePoolKeepsFive) {
    for (int i = 0; i < 7; ++i) manager->ShowFloatText("t");
    EXPECT_EQ(Shown().size(), 7u);
    // 2.2 s, enough for toasts shown together to finish; two of the seven are not kept.
    Frames(110, 0.02);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(manager->floatTextStack.size(), 5u);
}

}  // namespace
