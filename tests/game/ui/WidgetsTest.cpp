/*
 * Puts game widgets through clicks, value changes and state changes, and checks what they show,
 * which listeners they call and which sounds they request. Each test builds a small hierarchy in
 * code, assigns the fields the widget needs, and starts it with Init or OnRectSizeChange where the
 * test calls for that. Clicks go straight to the widget's handler, and Frames moves the clock for
 * click gaps, knob travel and colour fades. Sounds are counted by listening for the
 * Sound_PlayEffect event, so no audio has to play.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/ui/widgets/KTButtonGroup.h"
#include "game/ui/widgets/KTMultiSlider.h"
#include "game/ui/widgets/KTShapeSlider.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "game/ui/widgets/KTToggle.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/ui/widgets/MonoSwitchButton.h"
#include "support/IsolatedTest.h"

namespace {

class Widgets : public IsolatedTest {
protected:
    // Hands the widget default event data directly, so no raycast or event system decides whether
    // the click arrives.
    template <class T>
    static void Click(T& widget) {
        engine::PointerEventData data;
        widget.OnPointerClick(data);
    }
};

TEST_F(Widgets, AButtonDropsClicksWithinItsGapOfTheLastAcceptedOne) {
    auto* button = engine::RectTransform::Create("button")->gameObject()->AddComponent<KTUIButton>();
    button->soundEffectType = SoundEffectTypeEnum::Click;
    int clicks = 0, sounds = 0;
    EventCenter::AddListener(EventCode::Sound_PlayEffect, EventHandler(this, [&](const std::any&, const KTEventArgs&) {
        ++sounds;
    }));
    // Adds 100 where the second listener adds 1, so the count of 1 after a click proves that only
    // the second one ran.
    button->AddListener([&] { clicks += 100; });
    button->SetBlockClickTimeGap(0.3f).AddListener([&] { ++clicks; });  // replaces the first
    Frames(30, 0.02);  // 0.6 s: past the gap from the start

    Click(*button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);
    // Seven rounds of 0.14 s come to 0.98 s. Only the first two rounds click, at 0.14 s and 0.28
    // s, both short of the 0.3 s gap; the click after the loop is far beyond it and counts.
    for (int i = 0; i < 7; ++i) {  // 0.14 s, 0.28 s: within the gap of the accepted click
        Frames(7, 0.02);
        if (i < 2) Click(*button);
    }
    EXPECT_EQ(clicks, 1) << "dropped clicks do not move the gap";
    EXPECT_EQ(sounds, 1);
    Click(*button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ATabGroupKeepsExactlyOneTabSelected) {
    auto* row = engine::RectTransform::Create("tabs");
    std::vector<KTSingleButtonForGroup*> tabs;
    std::vector<engine::CanvasGroup*> pages;
    for (int i = 0; i < 3; ++i) {
        auto* tab = engine::RectTransform::Create("tab" + std::to_string(i), row)->gameObject();
        tab->AddComponent<engine::Button>();
        auto* member = tab->AddComponent<KTSingleButtonForGroup>();
        member->isPlayDefaultClickSoundEffect = false;
        pages.push_back(engine::GameObject::Create("page")->AddComponent<engine::CanvasGroup>());
        member->canvasGroupList.push_back(pages.back());
        tabs.push_back(member);
    }
    auto* group = row->gameObject()->AddComponent<KTButtonGroup>();
    // Init is called by hand below, once the list and the default tab are in place.
    group->isAwakeInit = false;
    for (auto* tab : tabs) group->buttonGroupList.push_back(tab);
    group->DefaultShow = tabs[1];
    group->Init();
    // The repeat must leave the group as it was: were a tab registered twice, one click could be
    // handled twice.
    group->Init();  // once only
    EXPECT_EQ(group->num, 2);

    // Returns the selection flags and, on the way, checks that each page is opaque exactly when
    // its tab is selected.
    auto selected = [&] {
        std::vector<bool> on;
        for (size_t i = 0; i < tabs.size(); ++i) {
            on.push_back(tabs[i]->isSelect);
            EXPECT_EQ(pages[i]->alpha, tabs[i]->isSelect ? 1.0f : 0.0f);
        }
        return on;
    };
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
    Click(*tabs[2]->button);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
    Click(*tabs[2]->button);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true})) << "a second click keeps it on";
}

TEST_F(Widgets, TogglesInAGroupKeepOneOnAndSoundOnlyWhenSwitchedOn) {
    auto* row = engine::RectTransform::Create("row");
    auto* group = row->gameObject()->AddComponent<engine::ToggleGroup>();
    std::vector<KTToggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        auto* toggle = engine::RectTransform::Create("t" + std::to_string(i), row)->gameObject()->AddComponent<KTToggle>();
        toggle->soundEffectType = SoundEffectTypeEnum::Click;
        // Only the first toggle starts on. The state is set before the toggle joins the group and
        // before it has a listener, so the group receives one toggle that is on and two that are
        // off.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        toggle->AddOnValueChange([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    int sounds = 0;
    EventCenter::AddListener(EventCode::Sound_PlayEffect, EventHandler(this, [&](const std::any&, const KTEventArgs&) {
        ++sounds;
    }));
    Frames(1);
    // Drops whatever the set-up reported, leaving only the changes caused by the click.
    heard.clear();

    Click(*toggles[2]);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // Two toggles changed, 2 to on and 0 to off, yet one sound was asked for: switching off is
    // silent.
    EXPECT_EQ(sounds, 1);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "2+"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "0-"), heard.end());

    Click(*toggles[2]);  // the group keeps its one on
    EXPECT_TRUE(toggles[2]->isOn());
    int on = 0;
    // A bool adds 0 or 1, so the sum is the number of toggles that are on.
    for (auto* toggle : toggles) on += toggle->isOn();
    EXPECT_EQ(on, 1);
}

TEST_F(Widgets, ASwitchFlipsAtOnceAndItsBackgroundFollowsTheKnob) {
    auto* root = engine::RectTransform::Create("switch");
    auto* knob = engine::RectTransform::Create("knob", root);
    knob->SetSizeDelta({80, 80});
    auto* open = engine::GameObject::Create("open", root);
    auto* button = root->gameObject()->AddComponent<KTUIButton>();
    auto* toggle = root->gameObject()->AddComponent<MonoSwitchButton>();
    toggle->rectTransform_image_light = knob;
    toggle->button = button;
    toggle->obj_background_open = open;
    std::vector<bool> heard;
    // Starting in the off state puts the knob at x = 0 with the open background hidden.
    toggle->Init(false, [&](bool on) { heard.push_back(on); });
    EXPECT_EQ(knob->anchoredPosition().x, 0);
    EXPECT_FALSE(open->activeSelf());
    Frames(20, 0.02);

    Click(*button);
    // The listener hears the new state within the click itself, before a frame has passed.
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(open->activeSelf()) << "only once the knob arrives";
    // 0.24 s, by which time the knob has moved by its own width of 80 and the background may show.
    Frames(12, 0.02);
    EXPECT_NEAR(knob->anchoredPosition().x, 80, 1e-3);
    EXPECT_TRUE(open->activeSelf());
}

}  // namespace

namespace {

TEST_F(Widgets, ABarGaugeClampsItsValueAndSizesItsForegroundToIt) {
    auto* background = engine::RectTransform::Create("bar");
    background->SetSizeDelta({400, 40});
    auto* foreground = engine::RectTransform::Create("fill", background);
    // Both anchors sit on the left edge, so the width of the fill comes from its size alone and
    // does not stretch with the track.
    foreground->SetAnchors({0, 0.5f}, {0, 0.5f});
    foreground->SetSizeDelta({400, 40});
    auto* gauge = background->gameObject()->AddComponent<KTShapeSlider>();
    gauge->rect_background = background->gameObject()->AddComponent<engine::Image>();
    gauge->rect_foreground = foreground->gameObject()->AddComponent<engine::Image>();
    // Called once the track has its size and both images are assigned.
    gauge->OnRectSizeChange();
    struct Case {
        float set, value, width;
    };
    // On a track 400 wide, 0.25 gives a fill of 100. The value 1.3 is held at 1 and fills the 400,
    // and -0.2 is held at 0 and leaves no width.
    for (const Case& c : {Case{0.25f, 0.25f, 100}, Case{1.3f, 1, 400}, Case{-0.2f, 0, 0}}) {
        gauge->SetValue(c.set);
        EXPECT_FLOAT_EQ(gauge->Value, c.value) << c.set;
        EXPECT_FLOAT_EQ(foreground->rect().width, c.width) << c.set;
    }
}

TEST_F(Widgets, ABarsGaugeDrawsEachValueOverTheOneTrackAndIgnoresBadIndices) {
    auto* background = engine::RectTransform::Create("track");
    background->SetSizeDelta({300, 40});
    auto* gauge = background->gameObject()->AddComponent<KTMultiSlider>();
    gauge->graphic_background = background->gameObject()->AddComponent<engine::Image>();
    std::vector<engine::RectTransform*> bars;
    // Different heights show that the gauge changes a bar's width and leaves its height alone.
    for (float height : {40.0f, 30.0f, 20.0f}) {
        bars.push_back(engine::RectTransform::Create("bar", background));
        bars.back()->SetSizeDelta({10, height});
        gauge->graphicForegroundArray.push_back(bars.back()->gameObject()->AddComponent<engine::Image>());
    }
    // With a track of 300 these become widths of 150, 300 and 0.
    gauge->ValueArray = {0.5f, 2, -1};
    gauge->OnRectSizeChange();
    EXPECT_EQ(bars[0]->sizeDelta(), engine::Vector2(150, 40));
    EXPECT_EQ(bars[1]->sizeDelta(), engine::Vector2(300, 30)) << "clamped to a full bar";
    EXPECT_EQ(bars[2]->sizeDelta(), engine::Vector2(0, 20));
    gauge->SetValue(1, 0.1f);
    EXPECT_FLOAT_EQ(gauge->ValueArray[1], 0.1f);
    EXPECT_EQ(bars[1]->sizeDelta(), engine::Vector2(30, 30));
    // The indices are one below the first bar, one past the last and further out; none may write
    // to the array.
    for (int bad : {-1, 3, 5}) gauge->SetValue(bad, 0.9f);
    // The third entry was given as -1 and now reads 0, so the clamped value is stored and not
    // merely drawn.
    EXPECT_EQ(gauge->ValueArray, (std::vector<float>{0.5f, 0.1f, 0}));
}

TEST_F(Widgets, AButtonTintsItsExtraGraphicsWithItsState) {
    auto* root = engine::RectTransform::Create("button");
    auto* button = root->gameObject()->AddComponent<KTUIButton>();
    button->targetGraphic = root->gameObject()->AddComponent<engine::Image>();
    auto* label = engine::RectTransform::Create("label", root)->gameObject()->AddComponent<engine::Image>();
    // The second entry is empty on purpose: a missing graphic in the array must not stop the tint
    // or crash it.
    button->transitionGraphicArray = {engine::Ref<engine::Graphic>(label), engine::Ref<engine::Graphic>()};
    button->colors.pressedColor = {1, 0, 0, 1};
    button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    button->colors.colorMultiplier = 1;
    button->colors.fadeDuration = 0.1f;
    Frames(2, 0.02);

    engine::PointerEventData data;
    button->OnPointerDown(data);
    // Half of the 0.1 s fade. On the way to red the green part should be between its ends, neither
    // still near 1 nor already at 0.
    Frames(1, 0.05);
    EXPECT_LT(label->canvasRendererColor().g, 0.9f) << "cross-fading on the real clock";
    EXPECT_GT(label->canvasRendererColor().g, 0.1f);
    // Another 0.25 s, well past the end of the fade, so the colour can be compared exactly.
    Frames(5, 0.05);
    EXPECT_EQ(label->canvasRendererColor(), engine::Color(1, 0, 0, 1));
    button->OnPointerUp(data);
    button->SetInteractable(false);
    Frames(5, 0.05);
    EXPECT_EQ(label->canvasRendererColor(), engine::Color(0.5f, 0.5f, 0.5f, 0.5f)) << "alpha included";
    EXPECT_EQ(label->canvasRendererColor(), button->targetGraphic->canvasRendererColor());

    // With the tint off, becoming interactable again must leave the extra graphic in the disabled
    // colour it last had.
    button->transition = engine::Selectable::Transition::None;
    button->SetInteractable(true);
    Frames(5, 0.05);
    EXPECT_EQ(label->canvasRendererColor(), engine::Color(0.5f, 0.5f, 0.5f, 0.5f)) << "only a colour tint is followed";
}

}  // namespace
