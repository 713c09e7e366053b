/*
 * Checks the canvas: its scale and place on the screen or before a camera, which canvas a graphic
 * belongs to, the order in which graphics are drawn, layout after changes, and the colour a
 * graphic ends up with. A test builds a small tree of rects, then brings it up to date with
 * Canvas::ForceUpdateCanvases or by running frames, and reads the result. Order is compared as a
 * list of object names, which DrawOrder takes from the draw list. Several tests change the tree on
 * purpose after it has settled, because results kept from earlier updates must not show through.
 */
#include <functional>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/SortingLayer.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::Graphic;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// One row: a screen size in pixels, how the scaler matches it, and the expected number of pixels
// to one canvas unit.
struct ScalerCase {
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
};

TEST_F(UITest, ScalerFitsTheReferenceResolutionOnScreensOfOtherSizes) {
    using Mode = CanvasScaler::ScreenMatchMode;
    // Two ratios compete, screen width to reference width and screen height to reference height.
    // Expand takes the smaller and Shrink the larger: 1080x2400 against a 1080x1920 reference
    // gives 1 and 1.25. A match of 1 follows the height alone.
    const ScalerCase cases[] = {
        {1080, 1920, Mode::Expand, 0, 1.0f},
        {720, 1280, Mode::Expand, 0, 720.0f / 1080.0f},
        {1080, 2400, Mode::Expand, 0, 1.0f},             // taller: the width decides, the height grows
        {1440, 1920, Mode::Expand, 0, 1.0f},             // wider: the height decides
        {1080, 2400, Mode::Shrink, 0, 1.25f},
        {1080, 2400, Mode::MatchWidthOrHeight, 1, 1.25f},
        {1080, 2400, Mode::MatchWidthOrHeight, 0.5f, 1.118034f},  // the geometric mean of 1 and 1.25
    };
    Canvas* canvas = OverlayCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    auto* rt = canvas->rectTransform();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::DeviceInfo::SetScreenSize(c.width, c.height);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(rt->localScale().x, c.scale, 1e-5f) << "the scale shows on the root rect";
        // The rect is measured in canvas units, so it is the screen divided by the scale:
        // 1080x2400 at 1.25 is 864x1920.
        ExpectNear(rt->rect().size(), Vector2(c.width / c.scale, c.height / c.scale), 1e-2f);
        // The root sits at the middle of the screen, in pixels.
        ExpectNear(rt->position(), Vector3(c.width / 2.0f, c.height / 2.0f, 0));
    }
}

TEST_F(UITest, ReferenceHeightChangeShrinksTheCanvas) {
    // A taller reference on the same screen (room for a bottom banner) scales everything down.
    Canvas* canvas = OverlayCanvas();
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {1080, 2090.625f};
    Canvas::ForceUpdateCanvases();
    // The height ratio, about 0.918, sets the scale, so the canvas keeps the full reference height
    // on the shorter screen.
    EXPECT_NEAR(canvas->scaleFactor(), 1920.0f / 2090.625f, 1e-5f);
    EXPECT_NEAR(canvas->rectTransform()->rect().height, 2090.625f, 1e-2f);
}

TEST_F(UITest, CameraCanvasFillsTheCameraView) {
    auto* eye = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    eye->orthographic = true;
    eye->orthographicSize = 960;  // half the screen height: one world unit a pixel
    eye->SetPixelSize(1080, 1920);
    eye->transform()->SetPosition({0, 0, -500});
    Canvas* canvas = OverlayCanvas();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = eye;
    canvas->planeDistance = 100;
    // The reference is two thirds of the camera's 1080x1920 pixels, hence the scale of 1.5 below.
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {720, 1280};
    Canvas::ForceUpdateCanvases();

    RectTransform* rt = canvas->rectTransform();
    EXPECT_NEAR(rt->localScale().y, 1.5f, 1e-5f);
    // The canvas stands planeDistance in front of the camera: -500 + 100 = -400.
    ExpectNear(rt->position(), {0, 0, -400});
    ExpectNear(rt->rect().size(), {720, 1280}, 1e-2f);
    // The canvas's top-right corner lands on the screen's.
    const Vector3 corner = eye->WorldToScreenPoint(rt->GetWorldCorners()[2]);
    ExpectNear(Vector2(corner.x, corner.y), {1080, 1920}, 1e-2f);

    canvas->worldCamera = nullptr;
    // The mode set on the canvas is still the camera one; without a camera it is treated as an
    // overlay.
    EXPECT_EQ(canvas->effectiveRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
}

// The canvas a graphic belongs to is remembered between asks: enabling, disabling or destroying canvases and
// moving the graphic must show at the next ask; a camera canvas follows its camera's moves.
TEST_F(UITest, AGraphicFollowsCanvasChangesAroundItAtOnce) {
    Canvas* root = OverlayCanvas();
    RectTransform* panel = Child(root->transform(), "panel", {200, 200});
    auto* graphic = Child(panel, "graphic", {10, 10})->gameObject()->AddComponent<Graphic>();
    EXPECT_EQ(graphic->canvas(), root);

    auto* nested = panel->gameObject()->AddComponent<Canvas>();
    // The nearest enabled canvas above the graphic wins, here the one on its parent.
    EXPECT_EQ(graphic->canvas(), nested);
    nested->SetEnabled(false);
    EXPECT_EQ(graphic->canvas(), root);
    nested->SetEnabled(true);
    // Switched off and on with no question in between, so an answer remembered from before must
    // not be the wrong one afterwards.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(graphic->canvas(), nested);
    // Destroyed on the spot and not at the end of the frame, since the next line asks straight
    // away.
    engine::Object::DestroyImmediate(nested);
    EXPECT_EQ(graphic->canvas(), root);

    Canvas* other = OverlayCanvas("Other");
    graphic->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(graphic->canvas(), other);

    auto* eye = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    eye->SetPixelSize(1080, 1920);
    other->renderMode = engine::RenderMode::ScreenSpaceCamera;
    other->worldCamera = eye;
    Canvas::ForceUpdateCanvases();
    eye->transform()->SetPosition({3, 4, 5});
    Canvas::ForceUpdateCanvases();
    // The camera is not turned and looks along +z, so the plane distance is added to its z.
    ExpectNear(other->rectTransform()->position(), Vector3(3, 4, 5 + other->planeDistance));
}

// Names of the drawn objects, first drawn first, so a later name lies over an earlier one. The
// list is the one the last update left, so bring the canvases up to date before asking.
std::vector<std::string> DrawOrder() {
    std::vector<std::string> names;
    for (const engine::UIDrawItem& item : Canvas::DrawList()) names.push_back(item.graphic->gameObject()->name);
    return names;
}

// A 100x100 object with a plain graphic.
RectTransform* WithGraphic(engine::Transform* parent, const std::string& name) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta({100, 100});
    rt->gameObject()->AddComponent<Graphic>();
    return rt;
}

TEST_F(UITest, NestedCanvasesSortOnTheirLayersAndOrders) {
    // A layer added later sorts after Default, so what is on it is drawn on top.
    engine::SortingLayer::Add("OverUI");
    Canvas* root = OverlayCanvas();
    RectTransform* a = WithGraphic(root->transform(), "a");
    WithGraphic(a, "a.child");
    RectTransform* lifted = WithGraphic(root->transform(), "lifted");
    WithGraphic(root->transform(), "b");
    RectTransform* inline_ = WithGraphic(root->transform(), "inline");
    WithGraphic(inline_, "inline.child");

    auto* over = lifted->gameObject()->AddComponent<Canvas>();
    over->overrideSorting = true;
    over->sortingLayerName = "OverUI";
    over->sortingOrder = 51;
    // A nested canvas that does not override draws in place.
    inline_->gameObject()->AddComponent<Canvas>()->sortingOrder = 900;

    Canvas::ForceUpdateCanvases();
    // The lifted object leaves its place between a and b and goes last because of its layer. The
    // inline canvas keeps its place in spite of its order of 900.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "a.child", "b", "inline", "inline.child", "lifted"}));

    over->sortingLayerName = "Default";
    // Back on the root's own layer, the order decides, and -1 puts it before the root's graphics.
    over->sortingOrder = -1;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(DrawOrder().front(), "lifted");

    // A second root on a later layer draws over the first whatever its order.
    Canvas* top = OverlayCanvas("Top");
    top->sortingLayerName = "OverUI";
    // Layers are compared first and orders only within a layer, so even -100 here stays above the
    // Default layer.
    top->sortingOrder = -100;
    WithGraphic(top->transform(), "toast");
    // Moves a behind its siblings, and its child goes along with it.
    a->SetAsLastSibling();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"lifted", "b", "inline", "inline.child", "a", "a.child", "toast"}));
}

// The update keeps each canvas's draw order and layout roots while nothing in the tree changes; every change of
// the tree must show in the very next frame, with no graphic left out, drawn twice or freed under it.
TEST_F(UITest, TheKeptDrawOrderFollowsEveryChangeOfTheTree) {
    Canvas* root = OverlayCanvas();
    RectTransform* a = WithGraphic(root->transform(), "a");
    RectTransform* child = WithGraphic(a, "a.child");
    RectTransform* b = WithGraphic(root->transform(), "b");
    RectTransform* nested = WithGraphic(root->transform(), "nested");
    WithGraphic(nested, "nested.child");
    auto* nestedCanvas = nested->gameObject()->AddComponent<Canvas>();
    // This order has no effect until a step below turns overrideSorting on; until then the nested
    // graphics are drawn in tree order.
    nestedCanvas->sortingOrder = -5;
    // Lets the order settle first, so that the steps below have a kept order to change.
    Frames(2);
    ASSERT_EQ(DrawOrder(), (std::vector<std::string>{"a", "a.child", "b", "nested", "nested.child"}));

    // Set by one of the steps and read after the loop.
    RectTransform* added = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    // The steps build on each other, and each order holds for the tree that the steps before it
    // left, so they cannot be moved around or run alone. Hiding an object takes its children
    // along: with b hidden, a.child goes too. Disabling a graphic removes just that graphic: a is
    // no longer drawn, yet the object added below it is.
    const std::vector<Step> steps = {
        {"sibling moved", [&] { b->SetAsFirstSibling(); }, {"b", "a", "a.child", "nested", "nested.child"}},
        {"re-parented", [&] { child->SetParent(b, false); }, {"b", "a.child", "a", "nested", "nested.child"}},
        {"object hidden", [&] { b->gameObject()->SetActive(false); }, {"a", "nested", "nested.child"}},
        {"object shown", [&] { b->gameObject()->SetActive(true); }, {"b", "a.child", "a", "nested", "nested.child"}},
        {"graphic disabled", [&] { a->GetComponent<Graphic>()->SetEnabled(false); },
         {"b", "a.child", "nested", "nested.child"}},
        {"nested canvas sorts on its own", [&] { nestedCanvas->overrideSorting = true; },
         {"nested", "nested.child", "b", "a.child"}},
        {"graphic below a child disabled", [&] { child->GetComponent<Graphic>()->SetEnabled(false); },
         {"nested", "nested.child", "b"}},
        {"graphic added", [&] { added = WithGraphic(a, "added"); }, {"nested", "nested.child", "b", "added"}},
        {"graphic below a child enabled", [&] { child->GetComponent<Graphic>()->SetEnabled(true); },
         {"nested", "nested.child", "b", "a.child", "added"}},
        {"nested canvas removed", [&] { engine::Object::Destroy(nestedCanvas); },
         {"b", "a.child", "added", "nested", "nested.child"}},
        {"object destroyed", [&] { engine::Object::Destroy(child->gameObject()); },
         {"b", "added", "nested", "nested.child"}},
    };
    for (const Step& step : steps) {
        step.change();
        Frames(1);
        EXPECT_EQ(DrawOrder(), step.order) << step.what;
        // Nothing changed since the last frame, so this reads the order that was kept and not a
        // fresh one.
        Frames(1);
        EXPECT_EQ(DrawOrder(), step.order) << step.what << ", a frame later";
        // Two frames pass without the draw list being read, which must not lose or double
        // anything.
        Frames(2);
        EXPECT_EQ(DrawOrder(), step.order) << step.what << ", after frames nobody drew";
    }
    // With its own canvas destroyed, the nested graphic goes back to the root.
    EXPECT_EQ(nested->GetComponent<Graphic>()->drawCanvas(), root);
    EXPECT_EQ(added->GetComponent<Graphic>()->depth(), 1) << "after b, in its sorting canvas";
}

TEST_F(UITest, ALayoutGroupAddedToASettledCanvasLaysOutAtTheNextFrame) {
    Canvas* root = OverlayCanvas();
    RectTransform* panel = Child(root->transform(), "panel", {100, 300});
    RectTransform* first = Child(panel, "first", {100, 50});
    RectTransform* second = Child(panel, "second", {100, 50});
    // The canvas has to settle without a layout group first, so that adding one is a change to a
    // finished tree.
    Frames(2);
    ASSERT_EQ(first->anchoredPosition().y, second->anchoredPosition().y);
    auto* group = panel->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The group places the children but leaves their heights of 50 alone and does not spread them
    // over the 300 of the panel, so their positions differ by exactly one height.
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    Frames(1);
    EXPECT_FLOAT_EQ(first->anchoredPosition().y - second->anchoredPosition().y, 50.0f);

    // Off, the group leaves the rects where it put them; a rect moved then stays moved until it is back on.
    group->SetEnabled(false);
    Frames(1);
    // Puts the rect somewhere the group would not, so that the check after the next frame shows
    // whether the group still moves it.
    second->SetAnchoredPosition({0, 0});
    Frames(1);
    EXPECT_EQ(second->anchoredPosition().y, 0.0f);
    group->SetEnabled(true);
    Frames(1);
    EXPECT_FLOAT_EQ(first->anchoredPosition().y - second->anchoredPosition().y, 50.0f);
}

TEST_F(UITest, GroupAlphaAndCrossFadeMakeTheDrawColour) {
    Canvas* canvas = OverlayCanvas();
    RectTransform* panel = Child(canvas->transform(), "panel", {100, 100});
    auto* outer = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    outer->alpha = 0.5f;
    RectTransform* inner = Child(panel, "inner", {10, 10});
    inner->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* graphic = inner->gameObject()->AddComponent<Graphic>();
    // The alphas of the groups above a graphic multiply: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(graphic->drawColor().a, 0.25f, 1e-6f);
    inner->gameObject()->GetComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
    // The inner group now ignores the outer one, so its own 0.5 is all that counts.
    EXPECT_NEAR(graphic->drawColor().a, 0.5f, 1e-6f);

    engine::Time::SetTimeScale(0);  // the fade runs on real time
    // The true runs the fade on real time, and the false keeps alpha out of it, so alpha stays 1
    // although the target's is 0.
    graphic->CrossFadeColor(engine::Color(0, 0, 0, 0), 0.5f, true, false);
    // About a quarter second of the half second fade; the wide tolerance below allows for the
    // frame lengths.
    Frames(16);
    EXPECT_NEAR(graphic->canvasRendererColor().r, 0.5f, 0.07f) << "about half way after a quarter second";
    EXPECT_EQ(graphic->canvasRendererColor().a, 1.0f) << "alpha left out";
    // Carries the fade well past its half second, so the red must have reached 0.
    Frames(30);
    EXPECT_NEAR(graphic->canvasRendererColor().r, 0.0f, 1e-5f);
    // A duration of 0 applies at once, with no frame in between.
    graphic->CrossFadeAlpha(0.2f, 0, true);
    EXPECT_NEAR(graphic->canvasRendererColor().a, 0.2f, 1e-6f);
    EXPECT_NEAR(graphic->canvasRendererColor().r, 0.0f, 1e-6f) << "colour left as it was";
}

}  // namespace
