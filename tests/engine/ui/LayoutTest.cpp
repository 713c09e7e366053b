/*
 * Checks how layout groups, size fitters and layout elements size and place children. The first
 * tests call a forced rebuild on a group that stands alone; the later ones hang it under a canvas
 * and rely on the layout that runs with every frame. Those change one input between two frames and
 * expect the next frame to show it, which guards the skipping of layouts whose inputs stay the
 * same. Positions are measured from the group's top left corner, so y gets more negative further
 * down.
 */
#include <functional>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"

namespace {

using engine::LayoutRebuilder;
using engine::RectTransform;
using engine::Vector2;

// The group starts without a parent, which is enough for a forced rebuild. A test that counts on
// frames has to put it, or a new root, under a canvas first.
class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        root = RectTransform::Create("group");
        root->SetSizeDelta({500, 300});
        root->SetPivot({0, 1});  // local x from the left edge, y from the top edge
    }
    // Children with preferred sizes; hidden ones are left out of layout.
    std::vector<RectTransform*> Items(int count, Vector2 preferred) {
        std::vector<RectTransform*> items;
        for (int i = 0; i < count; ++i) {
            // The numbering starts at 0 in every call, so a second call for the same group repeats
            // names. Use the returned pointers to tell the rows apart. The 10x10 start size
            // differs from the sizes the tests expect, so a child that was not laid out stands
            // out.
            RectTransform* rt = Child(root, "item" + std::to_string(i), {10, 10});
            rt->gameObject()->AddComponent<engine::LayoutElement>()->preferredSize = preferred;
            items.push_back(rt);
        }
        return items;
    }
    // Left and top edges of a child in the group's space.
    static Vector2 TopLeft(const RectTransform* rt) {
        // Corner 1 is the top left one, relative to the child's own pivot; adding the local
        // position moves it into the group's space. With the group's pivot at its top left corner,
        // (0, 0) means flush with that corner.
        const auto corners = rt->GetLocalCorners();
        return {rt->localPosition().x + corners[1].x, rt->localPosition().y + corners[1].y};
    }
    static engine::LayoutElement* Element(RectTransform* rt) {
        return rt->GetComponent<engine::LayoutElement>();
    }
    RectTransform* root = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesPreferredSizesAndSharesTheRest) {
    auto* group = root->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->padding.left = 5;
    group->padding.top = 7;
    group->spacing = 10;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    const auto items = Items(3, {100, 40});
    // If this child counted, the preferred width checked below would come out larger.
    Child(root, "hidden", {10, 10})->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(items[i]->rect().size(), {100, 40});
        // Each item starts 100 + 10 after the one before, behind the left padding of 5: 5, 115 and
        // 225.
        ExpectNear(TopLeft(items[i]), {5.0f + 110.0f * i, -7});
    }
    // Left padding, three widths of 100 and two gaps of 10: 325.
    EXPECT_NEAR(group->preferredWidth(), 5 + 320, 1e-4f);

    // Spare width goes to the children in equal shares when they expand.
    group->childForceExpandWidth = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    // The content takes 325 of the 500, and the spare 175 is split three ways, so an item grows
    // from 100 to about 158.3.
    EXPECT_NEAR(items[0]->rect().width, 100 + 175.0f / 3, 1e-3f);
    // Two widened items and two gaps come before the third: 5 + 2 * 168.3, about 341.7.
    EXPECT_NEAR(TopLeft(items[2]).x, 5 + 2 * (100 + 175.0f / 3 + 10), 1e-3f);

    // Without control of the width the children keep theirs and are aligned in the row.
    group->childControlWidth = false;
    group->childForceExpandWidth = false;
    group->childAlignment = engine::TextAnchor::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    EXPECT_NEAR(items[2]->rect().width, 100 + 175.0f / 3, 1e-3f) << "width left as it was";
    EXPECT_NEAR(TopLeft(items[2]).x + items[2]->rect().width, 500, 1e-3f) << "flush right";
}

TEST_F(LayoutTest, VerticalGroupWithFitterIsAsTallAsItsRows) {
    auto* group = root->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 10;
    // Keeps the rows at their preferred 50 instead of sharing out spare height among them.
    group->childForceExpandHeight = false;
    auto* fitter = root->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // The fitter now sets the group's height and replaces the 300 from SetUp: 10 + 150 + 20 + 10 =
    // 190.
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    const auto items = Items(3, {-1, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    EXPECT_NEAR(root->rect().height, 10 + 3 * 50 + 2 * 10 + 10, 1e-4f);
    EXPECT_NEAR(items[1]->rect().width, 500, 1e-4f) << "rows stretched to the width";
    // Two rows with their gaps lie above the third, 2 * (50 + 10), below the top padding of 10:
    // 130 down.
    ExpectNear(TopLeft(items[2]), {0, -(10 + 2 * 60)});

    // The canvas update lays out every frame, so a new row shows without a forced rebuild.
    engine::Canvas* canvas = OverlayCanvas();
    root->SetParent(canvas->transform(), false);
    // One more row and its gap add 60, from 190 to 250.
    Items(1, {-1, 50});
    Frames(1);
    EXPECT_NEAR(root->rect().height, 250, 1e-4f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
    auto* grid = root->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    const auto items = Items(5, {-1, -1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    ExpectNear(items[0]->rect().size(), {100, 80});
    ExpectNear(TopLeft(items[1]), {110, 0});
    // With two columns the fifth item starts the third row, two steps of 80 + 20 down.
    ExpectNear(TopLeft(items[4]), {0, -200});
    // Five items in two columns need three rows, the last one half empty: 240 + 40 = 280.
    EXPECT_NEAR(grid->preferredHeight(), 3 * 80 + 2 * 20, 1e-4f);

    grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    // Two columns (210 wide) centred in 500: the first item in the right column.
    ExpectNear(TopLeft(items[0]), {145 + 110, 0});
}

// A layout whose inputs stay the same is not run again; a field of a grid, or a cell moved or resized from
// outside, still shows (or is put back) in the next frame.
TEST_F(LayoutTest, AGridFollowsItsFieldsAndPutsBackMovedCellsInTheNextFrame) {
    root->SetParent(OverlayCanvas()->transform(), false);
    auto* grid = root->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    const auto items = Items(3, {-1, -1});
    // The second frame runs with nothing changed, so the moves below meet a layout that has
    // already settled.
    Frames(2);
    ExpectNear(TopLeft(items[2]), {0, -80});

    // One cell is moved and another resized, with no field of the grid touched. Both have to be
    // put back.
    items[2]->SetAnchoredPosition({300, 300});
    items[1]->SetSizeDelta({7, 7});
    Frames(1);
    ExpectNear(TopLeft(items[2]), {0, -80});
    ExpectNear(items[1]->rect().size(), {100, 80});

    // The third item is followed through the cases. Cells of 50x40 put it in the second row at
    // -40, and the spacing of 5 makes that -45. Three columns bring it into the first row at x =
    // 100. The count of 3 then means rows, so it is third in a single column at 2 * -45 = -90.
    // Filling from the lower left puts the first item at the bottom and the third at the top, at
    // 0. Reordering the cases changes these numbers.
    const struct {
        const char* name;
        std::function<void()> change;
        Vector2 thirdTopLeft;
    } cases[] = {  // each on top of the ones before
        {"cell size", [grid] { grid->cellSize = {50, 40}; }, {0, -40}},
        {"spacing", [grid] { grid->spacing = {0, 5}; }, {0, -45}},
        {"column count", [grid] { grid->constraintCount = 3; }, {100, 0}},
        {"fixed row count", [grid] { grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount; }, {0, -90}},
        {"start corner", [grid] { grid->startCorner = engine::GridLayoutGroup::Corner::LowerLeft; }, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frames(1);
        ExpectNear(TopLeft(items[2]), c.thirdTopLeft);
    }
}

// What the canvas update's layout reads, changed between two frames, shows in the next frame's layout.
TEST_F(LayoutTest, AChangeOfWhatTheLayoutReadsShowsInTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(std::vector<RectTransform*>&)> change;
        float height;  // of the fitted column of three 50-high rows
    };
    // Three rows of 50 without spacing give 150, and a case's height follows from that. A spacing
    // of 5 adds two gaps, 160; a taller third row gives 50 + 50 + 80 = 180. An ignored row leaves
    // the layout and a row with its element disabled has no height to offer, and both end at 100.
    // The rows state no minimum, so fitting to the min size gives 0.
    const Case cases[] = {
        {"row added", [this](std::vector<RectTransform*>&) { Items(1, {-1, 50}); }, 200},
        {"row removed", [](std::vector<RectTransform*>& rows) { engine::Object::DestroyImmediate(rows[0]->gameObject()); }, 100},
        {"row hidden", [](std::vector<RectTransform*>& rows) { rows[1]->gameObject()->SetActive(false); }, 100},
        {"row's element taller", [](std::vector<RectTransform*>& rows) { Element(rows[2])->preferredSize.y = 80; }, 180},
        {"row's element ignores layout", [](std::vector<RectTransform*>& rows) { Element(rows[2])->ignore = true; }, 100},
        {"row's element disabled", [](std::vector<RectTransform*>& rows) { Element(rows[2])->SetEnabled(false); }, 100},
        {"second element of higher priority",
         [](std::vector<RectTransform*>& rows) {
             // The row now has two elements. The one with the higher priority decides, so 70
             // replaces 50 and the column is 70 + 50 + 50 = 170.
             auto* e = rows[0]->gameObject()->AddComponent<engine::LayoutElement>();
             e->preferredSize = {-1, 70};
             e->priority = 2;
         },
         170},
        {"group's spacing", [this](std::vector<RectTransform*>&) { root->GetComponent<engine::VerticalLayoutGroup>()->spacing = 5; }, 160},
        {"group's padding", [this](std::vector<RectTransform*>&) { root->GetComponent<engine::VerticalLayoutGroup>()->padding.top = 9; }, 159},
        {"fitter to the min size",
         [this](std::vector<RectTransform*>&) {
             root->GetComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::MinSize;
         },
         0},
    };
    engine::Canvas* canvas = OverlayCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh column. It has to be stored in root, because Items and the cases
        // that capture this read root when they run, not when the table is built.
        root = Child(canvas->transform(), "column", {500, 300});
        root->SetPivot({0, 1});
        root->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
        root->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        std::vector<RectTransform*> rows = Items(3, {-1, 50});
        // Lets the column settle at its starting height, so that the single frame after the change
        // has only that change to show.
        Frames(2);
        ASSERT_NEAR(root->rect().height, 150, 1e-4f);
        // One case destroys rows[0], so the row pointers must not be used after this call.
        c.change(rows);
        Frames(1);
        EXPECT_NEAR(root->rect().height, c.height, 1e-4f);
        // Takes the finished column out of the layout before the next case adds its own.
        root->gameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, ReorderedOrReactivatedRowsTakeTheirPlaceInTheNextFrame) {
    root->SetParent(OverlayCanvas()->transform(), false);
    root->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    const auto rows = Items(3, {-1, 50});
    Frames(1);
    // Two rows of 50 lie above the third.
    EXPECT_NEAR(TopLeft(rows[2]).y, -100, 1e-4f);

    // The order is now 2, 0, 1, so rows[2] moves to the top and rows[1] becomes the last, at -100.
    rows[2]->SetAsFirstSibling();
    Frames(1);
    EXPECT_NEAR(TopLeft(rows[2]).y, 0, 1e-4f);
    EXPECT_NEAR(TopLeft(rows[1]).y, -100, 1e-4f);

    // With rows[0] hidden only rows[2] is left above rows[1], which moves up to -50.
    rows[0]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_NEAR(TopLeft(rows[1]).y, -50, 1e-4f);
    // The row comes back in its old place between the other two, not at the end, so rows[1] is
    // pushed down to -100 again.
    rows[0]->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_NEAR(TopLeft(rows[1]).y, -100, 1e-4f);
}

// A wrapped label in a fitted column: longer text and a narrower column both make it taller next frame.
TEST_F(LayoutTest, ALabelRowFollowsItsTextAndWidthInTheNextFrame) {
    // The heights below come from measured text, which needs a font.
    if (!engine::Font::Default()) GTEST_SKIP() << "no UI font";
    root->SetParent(OverlayCanvas()->transform(), false);
    // A label stretched over the column's spare height would no longer show how tall its text is.
    root->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    auto* label = Child(root, "label", {10, 10})->gameObject()->AddComponent<engine::Text>();
    label->fontSize = 20;
    label->text = "请检查";
    Frames(1);
    // The height of one line depends on the font, so it is measured here and the later checks are
    // ratios to it.
    const float line = label->rectTransform()->rect().height;
    ASSERT_GT(line, 0.0f);

    // The space between the two long words gives the text a place to wrap in the 500 wide column.
    label->text = std::string(40, 'x') + " " + std::string(40, 'y');
    Frames(1);
    const float twoLines = label->rectTransform()->rect().height;
    EXPECT_GT(twoLines, line * 1.5f);
    // At a fifth of the width the same text needs more lines. Only the column changes here, so the
    // label has to be measured again although its text is the same.
    root->SetSizeDelta({100, 300});
    Frames(1);
    EXPECT_GT(label->rectTransform()->rect().height, twoLines * 1.5f);
}

// Sizes read from a nested element's own fields move no stamp: a column of rows, each a row group over an
// image, grows with a taller sprite in the next frame.
TEST_F(LayoutTest, ANestedImageFollowsItsSpriteInTheNextFrame) {
    root->SetParent(OverlayCanvas()->transform(), false);
    root->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->childForceExpandHeight = false;
    root->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    std::vector<engine::Image*> images;
    for (int i = 0; i < 2; ++i) {
        RectTransform* row = Child(root, "row" + std::to_string(i), {10, 10});
        // The row reports its image's height to the column, so a new sprite has to pass through
        // two levels of layout to reach the fitter.
        row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandHeight = false;
        images.push_back(Child(row, "icon", {10, 10})->gameObject()->AddComponent<engine::Image>());
        images.back()->sprite = MakeSprite(40, 40);
    }
    Frames(2);
    // Two rows, each as tall as its 40 pixel sprite.
    ASSERT_NEAR(root->rect().height, 80, 1e-3f);
    // Only a field of the image changes: 40 + 100 = 140.
    images[1]->sprite = MakeSprite(40, 100);
    Frames(1);
    EXPECT_NEAR(root->rect().height, 140, 1e-3f);
    // The first row now has no height to offer, which leaves the 100 of the second.
    images[0]->type = engine::Image::Type::Sliced;  // sized by its borders, which it has none of
    Frames(1);
    EXPECT_NEAR(root->rect().height, 100, 1e-3f);
}

}  // namespace
