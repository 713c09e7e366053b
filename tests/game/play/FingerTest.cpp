#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/events/EventCenter.h"
#include "game/frame/events/EventCode.h"
#include "game/play/AutoplayFinger.h"
#include "game/play/KeyboardFinger.h"
#include "game/play/VirtualFinger.h"
#include "game/shop/ItemManager.h"
#include "game/ui/AbsUIManagerBase.h"
#include "game/ui/AbsViewBase.h"
#include "game/ui/ViewCode.h"
#include "game/ui/widgets/KTUIButton.h"
#include "game/vehicle/BikeControlManager.h"
#include "game/vehicle/DragToMoveCar.h"
#include "game/vehicle/InputManager.h"
#include "support/IsolatedTest.h"

namespace {

// A screen as far as the fingers see it: its code and its buttons.
class TestScreen : public AbsViewBase {
public:
    void InitViewElement() override {}
    void RegisterEvent() override {}
    void DrawView() override {}
    void CleanUp() override {}
};

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    return rect;
}

// A 1080x1920 screen with the race touch pad full-screen under a home screen whose panel covers the middle
// band (where a finger would first try to press), and the race start counted.
class FingerTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        engine::DeviceInfo::SetScreenSize(1080, 1920);
        engine::RectTransform* root = engine::RectTransform::Create("UIRoot");
        root->gameObject()->AddComponent<engine::Canvas>();
        root->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        pad = Rect("carController", root, {0, 0}, {1, 1})->gameObject()->AddComponent<DragToMoveCar>();
        Rect("panel", root, {0, 0.38f}, {1, 0.62f});
        screens = root->gameObject()->AddComponent<AbsUIManagerBase>();
        screens->carController = pad;
        InputManager::Instance()->Init();
        BikeControlManager::I()->Init();
        EventCenter::AddListener(EventCode::Game_LevelBegin, {this, [this](const std::any&, const KTEventArgs&) { ++begins; }});
        Frames(1);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::Step(1.0 / 60);
    }

    // Puts a screen on top with one button, whose clicks are counted.
    engine::GameObject* OpenScreen(const ViewCode& code, const char* path, int& clicks, float height = 0.1f) {
        engine::RectTransform* view = engine::RectTransform::Create(code.Path, screens->transform());
        auto* screen = view->gameObject()->AddComponent<TestScreen>();
        screen->ViewCode_ = &code;
        screens->viewList.push_back(engine::Ref<AbsViewBase>(screen));
        engine::RectTransform* button = Rect(path, view, {0.8f, height}, {0.95f, height + 0.1f});
        button->gameObject()->AddComponent<KTUIButton>()->AddListener([&clicks] { ++clicks; });
        return view->gameObject();
    }
    // The race screen with its NOS button; after the race start, which would open the real one.
    void OpenRaceScreen() { OpenScreen(ViewCode::Game, "button_nos", nosClicks); }

    DragToMoveCar* pad = nullptr;
    AbsUIManagerBase* screens = nullptr;
    int begins = 0;
    int nosClicks = 0;
};

TEST_F(FingerTest, TheAutoplayFingerPressesTheFreePartOfThePadStartsTheRaceAndSteersToTheMiddle) {
    InputManager::Instance()->SetDragPointRatio(0.8f);
    AutoplayFinger::Install();
    Frames(3);
    EXPECT_EQ(1, begins) << "the press reached the pad, not the panel over the middle";
    EXPECT_EQ(1, InputManager::Instance()->throttleInput());
    EXPECT_NEAR(0, InputManager::Instance()->dragPointRatio(), 1e-3f);
    Frames(60);
    EXPECT_EQ(1, begins) << "one press per level: the finger keeps holding";
    EXPECT_EQ(1, InputManager::Instance()->throttleInput());

    // A screen without the pad (the result screen): the finger lets go.
    pad->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(0, engine::Input::touchCount());
}

TEST_F(FingerTest, TheAutoplayFingerTapsTheNosButtonOnlyWhileNosIsOwned) {
    ItemManager::Instance()->NOS = 0;
    AutoplayFinger::Install();
    Frames(3);
    OpenRaceScreen();
    Frames(10);
    EXPECT_EQ(0, nosClicks) << "without NOS the button would start an advert";
    ItemManager::Instance()->NOS = 2;
    Frames(3);
    EXPECT_GE(nosClicks, 1);
    EXPECT_EQ(1, InputManager::Instance()->throttleInput()) << "the second finger leaves the first one holding";
}

// A screen shown again in its old place lies under the pad, which its rule only switched off.
TEST_F(FingerTest, ASwitchedOffPadTakesNoTouchesFromTheScreensUnderIt) {
    int clicks = 0;
    engine::GameObject* screen = OpenScreen(ViewCode::BossLevelLose, "button_skip", clicks);
    screen->transform()->SetSiblingIndex(0);
    auto* whole = dynamic_cast<engine::RectTransform*>(screen->transform());
    whole->SetAnchors({0, 0}, {1, 1});
    whole->SetOffsetMin({0, 0});
    whole->SetOffsetMax({0, 0});
    auto* button = dynamic_cast<engine::RectTransform*>(screen->transform()->Find("button_skip"));
    VirtualFinger finger(99);
    pad->SetEnabled(false);
    Frames(20);  // past the button's guard against double clicks
    ASSERT_TRUE(finger.Tap(*button)) << "the pad still covers the button";
    Frames(1);
    finger.EndTap();
    Frames(1);
    EXPECT_EQ(1, clicks);

    pad->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(finger.Tap(*button)) << "switched on again, the pad above takes the touch";
}

TEST_F(FingerTest, BetweenRacesTheAutoplayFingerTapsOnThroughTheBossScreens) {
    pad->SetEnabled(false);
    AutoplayFinger::Install();
    struct Case {
        const ViewCode* screen;
        const char* button;
    } cases[] = {{&ViewCode::BossPreview, "button_tap_to_continue"}, {&ViewCode::BossLevelWin, "button_tap_to_continue"},
                 {&ViewCode::BossLevelLose, "button_skip"}, {&ViewCode::BossList, "button_tap_to_continue"}};
    float height = 0.1f;  // each button elsewhere, so that no tap meant for the last one lands on it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen->Path);
        int clicks = 0;
        engine::GameObject* screen = OpenScreen(*c.screen, c.button, clicks, height += 0.15f);
        Frames(40);
        EXPECT_EQ(clicks, 0) << "not before a player would have seen the screen";
        Frames(40);
        EXPECT_GE(clicks, 1);
        screens->viewList.pop_back();  // closed, as tapping it would
        engine::Object::Destroy(screen);
    }
}

TEST_F(FingerTest, TheKeyboardHoldsWithSpaceSteersWithTheArrowsAndUsesNosWithN) {
    KeyboardFinger::Install();
    engine::Input::FeedKey(engine::KeyCode::Space, true);
    Frames(3);
    EXPECT_EQ(1, begins);
    EXPECT_EQ(1, InputManager::Instance()->throttleInput());
    OpenRaceScreen();

    // Edge to edge in 0.8 s: 0.4 s of D reaches the right edge, and the finger stays there once let go.
    engine::Input::FeedKey(engine::KeyCode::D, true);
    Frames(26);
    engine::Input::FeedKey(engine::KeyCode::D, false);
    Frames(3);
    EXPECT_NEAR(1, InputManager::Instance()->dragPointRatio(), 1e-3f);
    engine::Input::FeedKey(engine::KeyCode::LeftArrow, true);
    Frames(12);
    engine::Input::FeedKey(engine::KeyCode::LeftArrow, false);
    Frames(2);
    EXPECT_NEAR(0.5f, InputManager::Instance()->dragPointRatio(), 0.05f);

    engine::Input::FeedKey(engine::KeyCode::N, true);
    Frames(3);
    EXPECT_EQ(1, nosClicks);

    engine::Input::FeedKey(engine::KeyCode::Space, false);
    Frames(4);
    EXPECT_EQ(0, InputManager::Instance()->throttleInput());
}

}  // namespace
