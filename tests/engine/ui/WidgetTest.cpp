/*
 * Drives buttons, toggles, sliders and scroll views with simulated touches and checks their state,
 * events and looks. Input is queued for a coming frame, frames are stepped, and the event system
 * and raycaster carry the touch to the widget under it. Tests give points relative to the canvas
 * centre, which a helper turns into screen points. A result may be read only after the frames that
 * process the input have run.
 */
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/core/Time.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace {

using engine::Graphic;
using engine::InputSimulator;
using engine::RectTransform;
using engine::Vector2;

// Widgets on an unscaled overlay canvas: canvas point (x, y) is screen point (540 + x, 960 + y).
class WidgetTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = OverlayCanvas();
        // The raycaster finds the graphic under a touch and the event system passes the event on,
        // so touches need both.
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    template <class T>
    T* Widget(const std::string& name, Vector2 size, Vector2 position = {}, engine::Transform* parent = nullptr) {
        RectTransform* rt = Child(parent ? parent : canvas->transform(), name, size, position);
        // The graphic gives touches something to hit, and a Button takes it as its target graphic.
        rt->gameObject()->AddComponent<Graphic>();
        return rt->gameObject()->AddComponent<T>();
    }
    static Vector2 Screen(Vector2 p) { return {540 + p.x, 960 + p.y}; }
    int Now() const { return engine::Time::frameCount(); }
    void Tap(Vector2 p) {
        // Queued for the next frame, as the current one has already run; two frames are then
        // stepped before the caller looks.
        InputSimulator::Tap(Now() + 1, 0, Screen(p));
        Frames(2);
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonTintFollowsPressAndInteractable) {
    auto* button = Widget<engine::Button>("button", {200, 100});
    Graphic* graphic = button->targetGraphic.get();
    ASSERT_NE(graphic, nullptr) << "the graphic on the object is the target";
    // Without a fade the tint is complete in the frame of the change, so one frame is enough
    // before each check.
    button->colors.fadeDuration = 0;
    Frames(1);

    InputSimulator::Press(Now() + 1, 0, Screen({0, 0}));
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Pressed);
    // The pressed tint darkens the graphic to 200/255.
    EXPECT_NEAR(graphic->canvasRendererColor().r, 0.7843137f, 1e-5f);
    InputSimulator::Release(Now() + 1, 0, Screen({0, 0}));
    Frames(1);
    // A released button stays selected and does not go back to its normal state.
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Selected);

    // A canvas group above that stops interaction shows the disabled state by the next frame.
    canvas->gameObject()->AddComponent<engine::CanvasGroup>()->interactable = false;
    Frames(1);
    EXPECT_EQ(button->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    // The disabled tint is half transparent, 128/255.
    EXPECT_NEAR(graphic->canvasRendererColor().a, 0.5019608f, 1e-5f);
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOnUnlessItMaySwitchOff) {
    auto* group = engine::GameObject::Create("group")->AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The toggles stand at x = -200, 0 and 200, so a tap at the centre hits the one with index
        // 1.
        auto* t = Widget<engine::Toggle>("t" + std::to_string(i), {100, 100}, {i * 200.0f - 200, 0});
        // The log is shared by reference while the index is copied, so each listener keeps its own
        // number.
        t->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t->SetGroup(group);
        toggles.push_back(t);
    }
    Frames(1);
    EXPECT_TRUE(toggles[0]->isOn()) << "a group that may not be all off turns its first toggle on";
    // Joining the group may already have sent events; the log starts empty for the taps.
    heard.clear();

    Tap({0, 0});
    // The toggle that loses is reported before the one that wins.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());

    heard.clear();
    Tap({0, 0});
    EXPECT_TRUE(toggles[1]->isOn()) << "the only one on stays on";
    // Listeners hear "on" again although nothing changed, so they must cope with a repeated value.
    EXPECT_EQ(heard, (std::vector<std::string>{"1+"}));

    group->allowSwitchOff = true;
    Tap({0, 0});
    EXPECT_FALSE(group->AnyTogglesOn());

    // Set silently, yet the group still knows it is on: switching on toggle 0 below turns it off
    // and reports that.
    toggles[2]->SetIsOnWithoutNotify(true);
    heard.clear();
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"2-", "0+"}));
}

TEST_F(WidgetTest, SliderClampsAndFollowsThePointer) {
    RectTransform* area = Child(canvas->transform(), "area", {400, 40});
    area->gameObject()->AddComponent<Graphic>();
    auto* slider = area->gameObject()->AddComponent<engine::Slider>();
    RectTransform* fill = RectTransform::Create("fill", area);
    // The fill covers the whole area at first; the slider then moves its anchors to show the
    // value.
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({0, 0});
    slider->fillRect = fill;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(1.3f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->SetValue(-0.2f);
    EXPECT_EQ(slider->value(), 0.0f);
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(2.6f);
    // Whole numbers round 2.6 to 3, which is 0.3 of the range up to 10 for the fill's anchor.
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_NEAR(fill->anchorMax().x, 0.3f, 1e-6f);
    // Listeners get the limited and rounded values, and changing the range between the calls sent
    // nothing.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f, 3.0f}));

    Frames(1);
    Tap({100, 0});  // three quarters along
    // The area runs from -200 to 200, so x = 100 is 300/400 or 0.75 of the way, giving 7.5,
    // rounded to 8.
    EXPECT_EQ(slider->value(), 8.0f);
}

// Adds a vertical scroll view. The content hangs by its top edge, so its anchored y is 0 at the
// top and 1000 - 400 = 600 at the bottom.
class ScrollTest : public WidgetTest {
protected:
    // A 400x400 view onto a 400x1000 column, tops aligned.
    void SetUp() override {
        WidgetTest::SetUp();
        scroll = Widget<engine::ScrollRect>("scroll", {400, 400});
        content = RectTransform::Create("content", scroll->transform());
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({400, 1000});
        scroll->content = content;
        scroll->horizontal = false;
        Frames(1);
    }
    // A slow drag (no fling) of the finger by dy over 10 frames, then frames to settle.
    void Drag(float dy, int settle = 60) {
        InputSimulator::Drag(Now() + 1, 0, Screen({0, 0}), Screen({0, dy}), 10);
        for (int i = 0; i < 11; ++i) Frames(1);
        // Read before the settling frames, so a test can compare the position during the drag with
        // the one it comes to rest at.
        heldY = content->anchoredPosition().y;
        Frames(1 + settle);
    }
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    float heldY = 0;
};

TEST_F(ScrollTest, ADragMovesTheContentAndClampedMovementStopsAtTheEnd) {
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Without inertia the content rests where the drag leaves it, which makes exact positions
    // possible.
    scroll->inertia = false;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f) << "at the top";

    // The content follows the finger from where the drag began, one 30 px step after the press.
    Drag(300);
    // Ten steps of 30 make 300, and the first only begins the drag, so 270 is left.
    EXPECT_NEAR(content->anchoredPosition().y, 270, 1e-3f);
    // The position counts from 1 at the top to 0 at the bottom: 1 - 270/600 = 0.55.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 270.0f / 600.0f, 1e-5f);

    // The 270 from before plus nine steps of 90 would give 1080, well past the end at 600.
    Drag(900);
    EXPECT_NEAR(heldY, 600, 1e-3f) << "stopped at the bottom while dragging";
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);

    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollTest, ElasticMovementResistsPastTheEndAndSpringsBack) {
    scroll->inertia = false;
    // The movement type is not set, so this runs with the scroll view's default. At the top a
    // downward drag can only pull past the end.
    Drag(-200);
    EXPECT_GT(heldY, -200) << "pulled past the top with resistance";
    EXPECT_LT(heldY, -20);
    // The spring closes in gradually, hence the wider tolerance of half a unit.
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f) << "back at the top after the release";
}

TEST_F(ScrollTest, InertiaCarriesAFlingOnAndSlowsDown) {
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // 200 pixels in 4 frames is 50 a frame, fast enough to leave speed behind at the release.
    InputSimulator::Drag(Now() + 1, 0, Screen({0, 0}), Screen({0, 200}), 4);
    Frames(6);
    // The baseline for the check below, taken once the six frames have covered the drag.
    const float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 100);
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, released + 10) << "it keeps going";
    Frames(600);
    // The speed has to reach exactly zero, not just a small remainder that would keep the content
    // creeping.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    // However far the fling carries, clamped movement stops it at 600; the extra 0.001 allows for
    // float rounding.
    EXPECT_LE(content->anchoredPosition().y, 600.001f);
}

}  // namespace
