/*
 * Sends simulated touches through the event system and checks which UI objects hear them and in
 * what order. The tests build graphics on one overlay canvas, schedule input for coming frames,
 * run those frames and compare the shared journal that the recorders have written. The journal
 * keeps growing from tap to tap, so a test clears it before a tap that it wants to judge alone.
 * Input is tied to frame numbers, which means enough frames must run after scheduling for the
 * release to be handled.
 */
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/RectMask2D.h"
#include "engine/ui/graphics/SortingLayer.h"
#include "engine/ui/widgets/Button.h"

namespace {

using engine::Canvas;
using engine::Graphic;
using engine::InputSimulator;
using engine::PointerEventData;
using engine::RectTransform;
using engine::Vector2;

// Writes every pointer event it hears as "object:Event".
class Recorder : public engine::UIBehaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Target sets this right after adding the component. Note dereferences it without a check, so
    // a recorder must have its journal before the first event reaches it.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

private:
    // The object's name goes in front, so a single journal shows who heard an event as well as the
    // order across objects.
    void Note(const char* event) { journal->push_back(gameObject()->name + ":" + event); }
};

// An unscaled overlay canvas over the 1080x1920 screen: canvas point (x, y) is screen point (540 + x, 960 + y).
class EventSystemTest : public UITest {
protected:
    // The base fixture is set up first, since the canvas is made with its help. The raycaster lets
    // touches find the canvas's graphics, and the event system turns them into handler calls, so
    // both have to exist before the first tap.
    void SetUp() override {
        UITest::SetUp();
        canvas = OverlayCanvas();
        canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // The Graphic is what a raycast can hit, the Recorder is what hears events. With handler set
    // to false the object still takes the touch, but the events go to an ancestor with a handler
    // or to nobody.
    RectTransform* Target(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 position = {},
                          bool handler = true) {
        RectTransform* rt = Child(parent, name, size, position);
        rt->gameObject()->AddComponent<Graphic>();
        if (handler) rt->gameObject()->AddComponent<Recorder>()->journal = &journal;
        return rt;
    }

    static Vector2 Screen(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 + canvasPoint.y}; }

    // Taps at a canvas point; the canvas is laid out by a first frame.
    void TapAt(Vector2 canvasPoint) {
        // With frameCount at 10 the tap is set for frame 12 and frames 11 to 13 run: one for the
        // layout, one for the tap and one more for it to finish. A tap in the first frame could
        // meet rects that have no layout yet.
        const int frame = engine::Time::frameCount() + 2;
        InputSimulator::Tap(frame, 0, Screen(canvasPoint));
        Frames(3);
    }

    Canvas* canvas = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

TEST_F(EventSystemTest, TheTopmostSiblingTakesThePressAndClick) {
    // "under" spans x from -200 to 200 and "over" from 0 to 200, so a tap at 150 meets both and
    // one at -150 only "under".
    Target(canvas->transform(), "under", {400, 400});
    Target(canvas->transform(), "over", {200, 200}, {100, 0});
    TapAt({150, 0});
    EXPECT_EQ(journal, (Journal{"over:Down", "over:Up", "over:Click"}));
    journal.clear();
    TapAt({-150, 0});
    EXPECT_EQ(journal, (Journal{"under:Down", "under:Up", "under:Click"}));

    canvas->transform()->Find("under")->SetAsLastSibling();
    journal.clear();
    TapAt({150, 0});
    EXPECT_EQ(journal, (Journal{"under:Down", "under:Up", "under:Click"})) << "sibling order is draw order";
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndAPlainGraphicSwallowsThem) {
    RectTransform* panel = Target(canvas->transform(), "panel", {600, 600});
    RectTransform* label = Target(panel, "label", {100, 100}, {}, false);
    // The icon covers 190 to 210 on both axes, so the tap at the centre lands on the label. The
    // label has no recorder, and the events climb to the panel.
    Target(label, "icon", {20, 20}, {200, 200}, false);  // outside its parent, still its child
    TapAt({0, 0});
    EXPECT_EQ(journal, (Journal{"panel:Down", "panel:Up", "panel:Click"}));

    // A full-screen graphic without any handler above the panel takes the touch and nothing hears it.
    RectTransform* blocker = Target(canvas->transform(), "blocker", {0, 0}, {}, false);
    // Anchors in opposite corners with a size of zero stretch the blocker over the whole canvas.
    blocker->SetAnchors({0, 0}, {1, 1});
    journal.clear();
    TapAt({0, 0});
    EXPECT_TRUE(journal.empty());

    // The journal is still empty after the swallowed tap, so the three entries come from the next
    // tap alone: Down, Up and Click on the panel.
    blocker->gameObject()->GetComponent<Graphic>()->raycastTarget = false;
    TapAt({0, 0});
    EXPECT_EQ(journal.size(), 3u) << "not a raycast target: touches pass";
}

TEST_F(EventSystemTest, ACanvasGroupThatDoesNotBlockLetsTouchesThrough) {
    Target(canvas->transform(), "back", {400, 400});
    RectTransform* front = Target(canvas->transform(), "front", {400, 400});
    auto* group = front->gameObject()->AddComponent<engine::CanvasGroup>();
    // "front" is the later sibling and would take the tap. Its group withdraws it from raycasts,
    // and the tap reaches "back".
    group->blocksRaycasts = false;
    TapAt({0, 0});
    EXPECT_EQ(journal, (Journal{"back:Down", "back:Up", "back:Click"}));

    // A child group that ignores its parents decides for itself.
    RectTransform* inner = Target(front, "inner", {100, 100});
    // By ignoring its parents this group is cut off from the blocksRaycasts = false on "front", so
    // "inner" can be hit although the object it sits in cannot.
    inner->gameObject()->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
    journal.clear();
    TapAt({0, 0});
    EXPECT_EQ(journal.front(), "inner:Down");
}

TEST_F(EventSystemTest, AnOverridingNestedCanvasHitsAboveItsLaterSiblings) {
    // The layer is registered before the canvas below refers to it by name.
    engine::SortingLayer::Add("OverUI");
    RectTransform* lifted = Target(canvas->transform(), "lifted", {200, 200});
    Target(canvas->transform(), "cover", {1080, 1920});
    TapAt({0, 0});
    EXPECT_EQ(journal.front(), "cover:Down");

    auto* own = lifted->gameObject()->AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingLayerName = "OverUI";
    own->sortingOrder = 851;
    journal.clear();
    TapAt({0, 0});
    EXPECT_EQ(journal.front(), "cover:Down") << "a nested canvas needs its own raycaster";

    // Now the nested canvas reports its own hits, and its sorting lifts them above "cover",
    // although "lifted" is the earlier sibling.
    lifted->gameObject()->AddComponent<engine::GraphicRaycaster>();
    journal.clear();
    TapAt({0, 0});
    EXPECT_EQ(journal, (Journal{"lifted:Down", "lifted:Up", "lifted:Click"}));
}

// Every hit comes back topmost first: canvases by their sorting, then the draw order inside each.
TEST_F(EventSystemTest, RaycastAllListsEveryHitTopmostFirst) {
    RectTransform* back = Target(canvas->transform(), "back", {400, 400});
    Target(back, "backChild", {300, 300});
    RectTransform* lifted = Target(canvas->transform(), "lifted", {200, 200});
    Target(lifted, "liftedChild", {100, 100});
    Target(canvas->transform(), "front", {400, 400});
    // Covers x from 250 to 350, so the ray through the centre misses it and it must not show up in
    // the list.
    Target(canvas->transform(), "aside", {100, 100}, {300, 0});
    auto* own = lifted->gameObject()->AddComponent<Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = 5;
    lifted->gameObject()->AddComponent<engine::GraphicRaycaster>();
    // No tap runs frames here, so the layout needs one before the direct raycast.
    Frames(1);

    std::vector<std::string> names;
    for (const engine::RaycastResult& hit : engine::EventSystem::current()->RaycastAll(Screen({0, 0}))) {
        names.push_back(hit.gameObject->name);
    }
    // The nested canvas sorts higher and gives its two hits first, the child before its parent
    // because it is drawn later. The outer canvas follows in reverse draw order: "front",
    // "backChild", "back".
    EXPECT_EQ(names, (Journal{"liftedChild", "lifted", "front", "backChild", "back"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdEndsThePressWithoutAClick) {
    RectTransform* area = Target(canvas->transform(), "area", {600, 600});
    // The button's object gets no recorder. The button takes the press itself, which is why the
    // journal has no "area:Down", while the drag goes past it to the nearest drag handler, the one
    // on "area".
    Target(area, "button", {200, 200}, {}, false)->gameObject()->AddComponent<engine::Button>();
    auto* button = area->Find("button")->gameObject()->GetComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // The release at f + 4 is six frames after the current one, which is why six frames are run.
    const int f = engine::Time::frameCount() + 2;
    InputSimulator::Press(f, 0, Screen({0, 0}));
    InputSimulator::Move(f + 1, 0, Screen({0, 5}));   // under the 10 px threshold
    InputSimulator::Move(f + 2, 0, Screen({0, 40}));
    InputSimulator::Move(f + 3, 0, Screen({0, 80}));
    InputSimulator::Release(f + 4, 0, Screen({0, 80}));
    Frames(6);
    // The move to 5 gives no event. The move to 40 begins the drag and is also its first Drag, the
    // move to 80 is the second, and the release ends it.
    EXPECT_EQ(journal, (Journal{"area:BeginDrag", "area:Drag", "area:Drag", "area:EndDrag"}));
    EXPECT_EQ(clicks, 0);

    TapAt({0, 0});
    EXPECT_EQ(clicks, 1) << "the button sits under the drag area's handler and takes its own clicks";
    button->SetInteractable(false);
    TapAt({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedObjectIsNoClick) {
    Target(canvas->transform(), "a", {100, 100}, {-200, 0});
    Target(canvas->transform(), "b", {100, 100}, {200, 0});
    const int f = engine::Time::frameCount() + 2;
    InputSimulator::Press(f, 0, Screen({-200, 0}));
    // The single 400 px move is far past the drag threshold, so "a" gets BeginDrag and Drag in the
    // same frame even though the pointer is now over "b".
    InputSimulator::Move(f + 1, 0, Screen({200, 0}));
    InputSimulator::Release(f + 2, 0, Screen({200, 0}));
    Frames(4);
    // The release goes to what was pressed, then the drag ends; "b" hears nothing and nobody a click.
    EXPECT_EQ(journal, (Journal{"a:Down", "a:BeginDrag", "a:Drag", "a:Up", "a:EndDrag"}));
    // The last position was on "b", but once the touch is lifted it no longer counts as being over
    // an object.
    EXPECT_FALSE(engine::EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace

namespace {

TEST_F(EventSystemTest, ARectMaskClipsHitsAndDrawing) {
    RectTransform* view = Child(canvas->transform(), "view", {200, 200});
    view->gameObject()->AddComponent<engine::RectMask2D>();
    Target(view, "inside", {100, 100});
    Target(view, "outside", {100, 100}, {0, 300});
    // The mask shows y from -100 to 100 and "outside" lies at 250 to 350, so the tap is on the
    // graphic's own rect but beyond the mask.
    TapAt({0, 300});
    EXPECT_TRUE(journal.empty()) << "outside the mask a pointer passes through";
    TapAt({0, 0});
    EXPECT_EQ(journal.front(), "inside:Down");

    for (const engine::UIDrawItem& item : Canvas::DrawList()) {
        if (item.graphic->gameObject()->name != "outside") continue;
        EXPECT_TRUE(item.clipped);
        // The view's rect in screen pixels: 540 - 100 = 440, 960 - 100 = 860, and 200 on each
        // side.
        EXPECT_EQ(item.clipRect, engine::Rect(440, 860, 200, 200));
    }
}

TEST_F(EventSystemTest, CameraCanvasesHitThroughTheirCamera) {
    auto* eye = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    // The same pixel size as the screen, so that Screen() still gives the right point for a canvas
    // seen through this camera.
    eye->SetPixelSize(1080, 1920);
    eye->transform()->SetPosition({0, 0, -10});
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = eye;
    canvas->planeDistance = 50;
    Target(canvas->transform(), "left", {100, 100}, {-300, 0});
    Target(canvas->transform(), "right", {100, 100}, {300, 0});
    // Both taps go into one journal. The order of the names shows that each side is hit by its own
    // tap and that the camera does not mirror x.
    TapAt({300, 0});
    TapAt({-300, 0});
    EXPECT_EQ(journal, (Journal{"right:Down", "right:Up", "right:Click", "left:Down", "left:Up", "left:Click"}));
}

}  // namespace
