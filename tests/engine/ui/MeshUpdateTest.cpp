/*
 * Drives UI graphics through frames and compares the meshes they draw, to pin down which changes
 * cause a rebuild and which must not. Two kinds of check share one fixture. ExpectShown copies the
 * drawn mesh, applies a change, steps a frame and holds the result against a forced Rebuild, so a
 * missed change appears as a difference. The Counting wrapper instead counts fill steps, so a
 * needless rebuild appears as a number too high. Mesh building happens when draw data is read, not
 * when a frame is stepped, so the fixture's Frames does both while UITest::Frames steps alone.
 */
#include <functional>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/IMeshModifier.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"

// The canvas update skips rebuilding meshes whose inputs did not change; these check nothing shows stale.
namespace {

using engine::Graphic;
using engine::Image;
using engine::RectTransform;
using engine::UIMesh;
using engine::Vector2;

// Counts fill steps, to see which updates rebuilt.
template <class Base>
class Counting : public Base {
public:
    int fills = 0;

protected:
    // Virtual, so forced rebuilds count as well as those of an update. Tests therefore take their
    // baseline after any Rebuild or ExpectShown call and compare differences, not totals.
    void OnPopulateMesh(engine::VertexHelper& vh) override {
        ++fills;
        Base::OnPopulateMesh(vh);
    }
};

// Shifts every vertex right by `offset`, read at each rebuild.
class Shift : public engine::UIBehaviour, public engine::IMeshModifier {
public:
    // A plain field: writing it notifies nobody, so a graphic cannot tell that its modifier now
    // gives another result.
    float offset = 0.0f;
    void ModifyMesh(engine::VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            engine::UIVertex v;
            // The vertex is copied out, moved and written back; without SetUIVertex the shift
            // would stay in the local copy.
            vh.PopulateUIVertex(v, i);
            v.position.x += offset;
            vh.SetUIVertex(v, i);
        }
    }
};

// Every mesh a graphic draws (text adds one per inline sprite texture), copied.
std::vector<UIMesh> Drawn(const Graphic& g) {
    // Reading is not passive: if an update left meshes unbuilt, this call builds them, and fill
    // counts can rise here.
    std::vector<engine::UIDrawItem> items;
    g.AppendDrawItems(items);
    std::vector<UIMesh> meshes;
    // The draw item holds a pointer to the mesh, so the copy is what keeps an earlier state
    // comparable after a later rebuild.
    for (const engine::UIDrawItem& item : items) meshes.push_back(*item.mesh);
    return meshes;
}

// Compares exactly, without tolerance, since both sides come from the same computation on the same
// inputs. Mesh order counts, and two empty lists are the same. Only indices, position, colour and
// uv0 are looked at; a change to anything else in a vertex passes unnoticed.
bool Same(const std::vector<UIMesh>& a, const std::vector<UIMesh>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t m = 0; m < a.size(); ++m) {
        // The vertex counts must match before the loop below, which indexes both meshes with one
        // counter.
        if (a[m].indices != b[m].indices || a[m].vertices.size() != b[m].vertices.size()) return false;
        for (std::size_t i = 0; i < a[m].vertices.size(); ++i) {
            const engine::UIVertex& x = a[m].vertices[i];
            const engine::UIVertex& y = b[m].vertices[i];
            if (!(x.position == y.position) || !(x.color == y.color) || !(x.uv0 == y.uv0)) return false;
        }
    }
    return true;
}

class MeshUpdateTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = OverlayCanvas();
        texture = std::make_shared<engine::Texture2D>(64, 32);
        // Covers the whole 64x32 texture with 8 pixel borders, while `other` below takes the left
        // 32x32 without any. Swapping them changes the UVs, and in sliced images the borders too.
        sprite = std::make_unique<engine::Sprite>(texture, engine::Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f),
                                                  engine::Vector4(8, 8, 8, 8));
        other = std::make_unique<engine::Sprite>(texture, engine::Rect(0, 0, 32, 32));
    }
    void TearDown() override {
        // The default asset is static and would carry over into the next test, pointing at an
        // atlas that a test owned locally.
        engine::TextGraphic::SetDefaultSpriteAsset(nullptr);
        UITest::TearDown();
    }

    // Frames as a renderer sees them: each stepped, then its draw list read, which builds the meshes.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The qualified name is needed: this function hides the base one, and a plain
            // Frames(1) would call itself without end.
            UITest::Frames(1);
            engine::Canvas::DrawList();
        }
    }

    // Without a parent the object goes directly under the canvas. The returned component is raw;
    // the fixture does not own it.
    template <class T>
    T* Add(const std::string& name, Vector2 size, engine::Transform* parent = nullptr) {
        return Child(parent ? parent : canvas->transform(), name, size)->gameObject()->AddComponent<T>();
    }
    Image* AddImage(Image::Type type) {
        auto* image = Add<Image>("image", {200, 150});
        // The image gets a raw pointer, so the fixture's sprite has to stay alive for as long as
        // the image may be drawn.
        image->sprite = sprite.get();
        image->type = type;
        return image;
    }
    engine::Text* AddText(const std::string& text) {
        auto* label = Add<engine::Text>("label", {300, 120});
        label->text = text;
        label->fontSize = 30;
        return label;
    }

    // After a frame, the change shows at the next frame: the mesh is what a rebuild makes, and not the old.
    void ExpectShown(Graphic& g, const std::function<void()>& change) {
        // Settles layout and meshes first, so that `before` holds a finished state and the
        // difference found later comes from the change alone.
        Frames(1);
        const std::vector<UIMesh> before = Drawn(g);
        change();
        Frames(1);
        // Must be copied before Rebuild, which replaces the mesh; read afterwards, the check would
        // compare the rebuilt mesh with itself.
        const std::vector<UIMesh> shown = Drawn(g);
        g.Rebuild();
        EXPECT_TRUE(Same(shown, Drawn(g))) << "the next frame shows the change";
        // Guards the test itself: a change without visible effect would satisfy the first check
        // even if nothing was ever rebuilt.
        EXPECT_FALSE(Same(before, shown)) << "the change moves the mesh";
    }

    engine::Canvas* canvas = nullptr;
    std::shared_ptr<engine::Texture2D> texture;
    std::unique_ptr<engine::Sprite> sprite;
    std::unique_ptr<engine::Sprite> other;
};

TEST_F(MeshUpdateTest, EveryImageInputShowsAtTheNextFrame) {
    struct Case {
        const char* name;
        Image::Type type;
        std::function<void(Image&)> change;
    };
    // The lambdas capture `this` and read the members when called, so they reach the sprite,
    // texture and canvas of the latest SetUp, not those that existed when the table was built.
    const Case cases[] = {
        {"color", Image::Type::Simple, [](Image& i) { i.color = engine::Color(1, 0, 0, 1); }},
        {"sprite", Image::Type::Sliced, [this](Image& i) { i.sprite = other.get(); }},
        {"override sprite", Image::Type::Sliced, [this](Image& i) { i.overrideSprite = other.get(); }},
        {"sprite gone", Image::Type::Sliced, [](Image& i) { i.sprite = nullptr; }},
        {"type", Image::Type::Simple, [](Image& i) { i.type = Image::Type::Tiled; }},
        {"preserve aspect", Image::Type::Simple, [](Image& i) { i.preserveAspect = true; }},
        {"fill centre", Image::Type::Sliced, [](Image& i) { i.fillCenter = false; }},
        {"fill method", Image::Type::Filled, [](Image& i) { i.fillMethod = Image::FillMethod::Vertical; }},
        {"fill amount", Image::Type::Filled, [](Image& i) { i.fillAmount = 0.25f; }},
        {"fill clockwise", Image::Type::Filled, [](Image& i) { i.fillClockwise = false; }},
        {"fill origin", Image::Type::Filled, [](Image& i) { i.fillOrigin = 2; }},
        {"pixels per unit multiplier", Image::Type::Sliced, [](Image& i) { i.pixelsPerUnitMultiplier = 0.5f; }},
        {"sprite border", Image::Type::Sliced, [this](Image&) { sprite->border = {20, 4, 20, 4}; }},
        {"sprite rect", Image::Type::Simple, [this](Image&) { sprite->rect = engine::Rect(0, 0, 32, 16); }},
        {"texture wrap", Image::Type::Tiled,
         [this](Image&) { texture->wrapMode = engine::TextureWrapMode::Repeat; }},
        {"size", Image::Type::Sliced, [](Image& i) { i.rectTransform()->SetSizeDelta({120, 60}); }},
        {"pivot", Image::Type::Simple, [](Image& i) { i.rectTransform()->SetPivot({0, 0}); }},
        {"canvas pixels per unit", Image::Type::Sliced,
         [this](Image&) { canvas->GetComponent<engine::CanvasScaler>()->referencePixelsPerUnit = 50; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen per case, as cases change the shared sprite and canvas.
        TearDown();
        // The framework has already run SetUp once, so each round tears down first. The last SetUp
        // is paired with the framework's own TearDown.
        SetUp();
        Image* image = AddImage(c.type);
        // A partial fill gives the Filled cases something to show: a full image would look alike
        // whichever way or from wherever it fills. The fill amount case then goes from 0.6 to
        // 0.25.
        image->fillAmount = 0.6f;
        // Tiles of the unbordered sprite: a repeating texture draws them as one quad.
        if (c.type == Image::Type::Tiled) sprite->border = {};
        ExpectShown(*image, [&] { c.change(*image); });
    }
}

TEST_F(MeshUpdateTest, RawImageAndTextInputsShowAtTheNextFrame) {
    auto* raw = Add<engine::RawImage>("raw", {40, 20});
    ExpectShown(*raw, [&] { raw->uvRect = engine::Rect(0, 0, 0.5f, 1); });
    // Starts from the state the previous call left, with the UV rect already halved; here
    // positions and UVs stay and just the vertex colour differs.
    ExpectShown(*raw, [&] { raw->color.a = 0.5f; });

    struct Case {
        const char* name;
        std::function<void(engine::Text&)> change;
    };
    const Case cases[] = {
        {"text", [](engine::Text& t) { t.text = "第二名 Racer"; }},
        {"font size", [](engine::Text& t) { t.fontSize = 24; }},
        {"alignment", [](engine::Text& t) { t.alignment = engine::TextAnchor::MiddleCenter; }},
        {"line spacing", [](engine::Text& t) { t.lineSpacing = 2; }},
        {"rich text off", [](engine::Text& t) { t.richText = false; }},
        {"wrap", [](engine::Text& t) { t.horizontalOverflow = engine::HorizontalWrapMode::Overflow; }},
        {"truncate", [](engine::Text& t) { t.verticalOverflow = engine::VerticalWrapMode::Overflow; }},
        {"color", [](engine::Text& t) { t.color = engine::Color(0, 1, 0, 0.5f); }},
        {"rect", [](engine::Text& t) { t.rectTransform()->SetSizeDelta({150, 120}); }},
        // Glyphs are rendered at the screen's pixel size.
        {"canvas scale", [](engine::Text&) { engine::DeviceInfo::SetScreenSize(540, 960); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The sample has to give each case something to act on: a bold tag for rich text, enough
        // words to wrap in 300 units, and more lines than 120 units hold at size 30 for the
        // overflow case.
        engine::Text* label = AddText("<b>第一名</b> Racer_1 得分 1200 and a line that wraps, then more lines to cut");
        ExpectShown(*label, [&] { c.change(*label); });
    }
}

TEST_F(MeshUpdateTest, InlineSpriteRectsAndAtlasesShowAtTheNextFrame) {
    auto atlas = engine::SpriteAtlas::FromFile(std::string(SR_TEST_DATA_DIR) + "/ui/icons.json");
    engine::Text* label = AddText("连<sprite name=钱>");
    // Until now neither the label nor the default supplies an atlas for the tag, so setting a
    // static, without touching the label, must still reach its mesh.
    ExpectShown(*label, [&] { engine::TextGraphic::SetDefaultSpriteAsset(atlas.get()); });
    // The atlas and sprite pointers stay equal here; comparing pointers alone would miss this
    // edit, so the rect's value has to be part of what is watched.
    ExpectShown(*label, [&] { atlas->GetSprite("钱")->rect = engine::Rect(32, 0, 16, 16); });
    // Loaded afresh, this copy still has the rect from the file, while the one in `atlas` was just
    // edited. That difference is what makes the switch below visible.
    auto own = engine::SpriteAtlas::FromFile(std::string(SR_TEST_DATA_DIR) + "/ui/icons.json");
    ExpectShown(*label, [&] { label->spriteAsset = own.get(); });
}

TEST_F(MeshUpdateTest, HierarchyCanvasAndLayoutChangesShowAtTheNextFrame) {
    Image* image = AddImage(Image::Type::Sliced);
    ExpectShown(*image, [&] {
        // The fractional position matters: on a whole pixel, turning on snapping might move
        // nothing and the change would not be seen.
        image->rectTransform()->SetAnchoredPosition({0.3f, 0.4f});
        canvas->pixelPerfect = true;
    });
    // Snapped to whole pixels, the mesh follows the object's place.
    ExpectShown(*image, [&] { image->rectTransform()->SetAnchoredPosition({10.6f, 0.4f}); });

    engine::Canvas* second = OverlayCanvas("Second");
    // A different reference resolution gives this canvas its own scale, so a label moved here
    // needs its text rendered for another pixel size.
    second->gameObject()->GetComponent<engine::CanvasScaler>()->referenceResolution = {540, 960};
    second->pixelPerfect = true;
    engine::Text* label = AddText("换画布 Canvas");
    ExpectShown(*label, [&] { label->transform()->SetParent(second->transform(), false); });

    // A row group sizes the image; its neighbour's preferred width moves it.
    RectTransform* row = Child(canvas->transform(), "row", {300, 50});
    auto* group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->childForceExpandWidth = true;
    auto* neighbour = Child(row, "neighbour", {10, 10})->gameObject()->AddComponent<engine::LayoutElement>();
    neighbour->preferredSize = {100, 50};
    Image* sized = AddImage(Image::Type::Sliced);
    sized->transform()->SetParent(row, false);
    // Nothing is set on the image itself. The neighbour's extra 150 units in a 300 wide row have
    // to pass through layout before the mesh is built, all within one frame.
    ExpectShown(*sized, [&] { neighbour->preferredSize = {250, 50}; });
}

TEST_F(MeshUpdateTest, ModifiersRebuildEveryFrameAndTheirRemovalShows) {
    auto* image = Add<Counting<Image>>("image", {100, 100});
    auto* shift = image->gameObject()->AddComponent<Shift>();
    ExpectShown(*image, [&] { shift->offset = 5; });
    // Read after ExpectShown, whose forced Rebuild also counts as a fill.
    const int fills = image->fills;
    Frames(3);
    // Exactly one fill a frame, though nothing changed in these three: the graphic cannot see into
    // the modifier and so must run it again.
    EXPECT_EQ(image->fills, fills + 3) << "modifiers hold fields of their own";
    ExpectShown(*image, [&] { shift->SetEnabled(false); });
    ExpectShown(*image, [&] { shift->SetEnabled(true); });
}

TEST_F(MeshUpdateTest, DisabledGraphicsShowWhatChangedWhileHidden) {
    engine::Text* label = AddText("隐藏 Hidden");
    Frames(1);
    const std::vector<UIMesh> before = Drawn(*label);
    label->gameObject()->SetActive(false);
    Frames(1);
    // Both changes arrive while the object is inactive and takes no part in updates, so they must
    // still be noticed when it is enabled again.
    label->text = "出现 Shown";
    label->rectTransform()->SetSizeDelta({100, 120});
    label->gameObject()->SetActive(true);
    Frames(1);
    const std::vector<UIMesh> shown = Drawn(*label);
    label->Rebuild();
    EXPECT_TRUE(Same(shown, Drawn(*label)));
    EXPECT_FALSE(Same(before, shown));
}

TEST_F(MeshUpdateTest, GlyphsRenderedByOtherLabelsRebuildLabelsOfTheSameFont) {
    engine::Text* first = AddText("A");
    Frames(1);
    // Kept to prove below that the atlas really grew; the two labels share one font and therefore
    // one atlas.
    const int height = first->activeFont()->atlas().height();
    // Glyphs this big do not fit the fresh atlas, which grows taller.
    engine::Text* big = AddText("赛车特技比赛冠军");
    big->fontSize = 251;
    big->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    big->verticalOverflow = engine::VerticalWrapMode::Overflow;
    Frames(1);
    // Fatal on failure, since without growth the UV checks below would prove nothing. UVs are
    // fractions of the atlas: a row at pixel 64 is 0.25 of a 256 high atlas but 0.125 of one 512
    // high, so labels built earlier go stale.
    ASSERT_GT(first->activeFont()->atlas().height(), height);
    for (engine::Text* label : {first, big}) {
        const std::vector<UIMesh> shown = Drawn(*label);
        label->Rebuild();
        EXPECT_TRUE(Same(shown, Drawn(*label))) << "UVs follow the atlas's new size in the same frame";
    }
}

TEST_F(MeshUpdateTest, NothingRebuildsWhileNothingItDrawsFromChanges) {
    auto* image = Add<Counting<Image>>("image", {100, 50});
    image->sprite = sprite.get();
    image->type = Image::Type::Sliced;
    auto* label = Add<Counting<engine::RichText>>("label", {300, 50});
    label->text = "<color=#ffcc00>金币</color> x<b>12</b>";
    auto* raw = Add<Counting<engine::RawImage>>("raw", {10, 10});
    Frames(1);
    // Baselines follow the first frame because a first build may take more than one fill, as when
    // new glyphs enter the atlas.
    const int imageFills = image->fills;
    const int labelFills = label->fills;
    const int rawFills = raw->fills;

    // Neither moving an object nor fading it touches its mesh: the renderer applies both.
    image->rectTransform()->SetAnchoredPosition({30, 40});
    canvas->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    label->CrossFadeAlpha(0.25f, 0, false);
    Frames(3);
    EXPECT_EQ(image->fills, imageFills);
    EXPECT_EQ(label->fills, labelFills);
    EXPECT_EQ(raw->fills, rawFills);
    // The group's 0.5 times the cross-fade's 0.25, which has duration 0 and so applies at once.
    // The fade reaches the draw colour without entering the vertices.
    EXPECT_FLOAT_EQ(label->drawColor().a, 0.125f);

    // Swaps digits the label has already drawn, so no glyph is added and one fill is enough. The
    // second frame shows that the rebuild is not repeated.
    label->text = "<color=#ffcc00>金币</color> x<b>21</b>";
    Frames(2);
    EXPECT_EQ(label->fills, labelFills + 1) << "once for the change";
    label->text = "<color=#ffcc00>金币</color> x<b>3</b>";
    Frames(2);
    // One fill came from the change to 21; the 3 is a glyph not drawn before and takes two, giving
    // 1 + 2 = 3.
    EXPECT_EQ(label->fills, labelFills + 3) << "a new glyph rebuilds its label once more in the same frame";
    EXPECT_EQ(image->fills, imageFills) << "the others stay as they were";
}

// Headless with nothing drawing, frames build no mesh; the first read after one builds what it drew.
TEST_F(MeshUpdateTest, FramesNobodyDrawsBuildNothingUntilAMeshIsRead) {
    auto* image = Add<Counting<Image>>("image", {100, 50});
    image->sprite = sprite.get();
    auto* label = Add<Counting<engine::Text>>("label", {300, 50});
    label->text = "第一名";
    Frames(1);
    const int imageFills = image->fills;
    const int labelFills = label->fills;
    const std::vector<UIMesh> before = Drawn(*label);

    label->text = "第二名 Racer";
    image->fillAmount = 0.5f;
    image->type = Image::Type::Filled;
    // The base version steps frames without reading the draw list, so the changes above stay
    // pending and the counts must not move.
    UITest::Frames(3);
    EXPECT_EQ(image->fills, imageFills);
    EXPECT_EQ(label->fills, labelFills);
    EXPECT_GE(label->depth(), 0) << "still drawn in order, for pointer hits";

    // Reads the label alone, yet the image's pending mesh is built by the same call, as its count
    // shows next.
    const std::vector<UIMesh> shown = Drawn(*label);
    EXPECT_FALSE(Same(before, shown));
    EXPECT_EQ(image->fills, imageFills + 1) << "the read builds every graphic the update drew";
    // Three characters, one space and five letters make 9, so the layout belongs to the new text
    // and not to the old three.
    EXPECT_EQ(label->layout().elements.size(), 9u) << "第二名, a space and Racer";
    label->Rebuild();
    EXPECT_TRUE(Same(shown, Drawn(*label)));
    Drawn(*image);
    EXPECT_EQ(image->fills, imageFills + 1) << "once an update";
}

// Moves every frame, as the vehicles of a race do: the world's transforms change while the screen's do not.
class Drifting : public engine::Component {
public:
    void Update() override { transform()->Translate({1, 0, 0}); }
};

TEST_F(MeshUpdateTest, NestedChangesShowWhileTheWorldMoves) {
    // Lives outside the canvas, so world transforms change each frame without any UI input
    // changing. Updates that skip work must not mistake one for the other.
    engine::GameObject::Create("vehicle")->AddComponent<Drifting>();
    RectTransform* panel = Child(canvas->transform(), "panel", {400, 200});
    RectTransform* row = Child(panel, "row", {400, 60});
    row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth = false;
    auto* icon = Add<Image>("icon", {40, 40}, row);
    icon->sprite = sprite.get();
    icon->type = Image::Type::Filled;
    auto* label = Add<engine::Text>("label", {200, 60}, row);
    label->text = "第一名";
    label->fontSize = 30;
    auto* sizer = label->gameObject()->AddComponent<engine::LayoutElement>();
    sizer->preferredSize = {200, 60};
    // The higher priority lets this element's preferred size win over a lower one, so the change
    // to 300 further down really resizes the label.
    sizer->priority = 2;

    // Traces in one scope add up until the test ends: a failure lists the earlier steps too, and
    // the one set last names the step that failed.
    SCOPED_TRACE("colour");
    ExpectShown(*icon, [&] { icon->color = engine::Color(0, 0, 1, 1); });
    SCOPED_TRACE("text");
    ExpectShown(*label, [&] { label->text = "第二名 Racer"; });
    SCOPED_TRACE("sprite");
    ExpectShown(*icon, [&] { icon->sprite = other.get(); });
    SCOPED_TRACE("fill");
    ExpectShown(*icon, [&] { icon->fillAmount = 0.3f; });
    SCOPED_TRACE("label alpha");
    ExpectShown(*label, [&] { label->color.a = 0.5f; });
    // A layout element's preferred size resizes the label, whose text is laid out from its left edge.
    SCOPED_TRACE("preferred size");
    ExpectShown(*label, [&] { sizer->preferredSize = {300, 60}; });
    // Moved by a tween through its transform, a rect is taken over where it went.
    const float x = panel->localPosition().x;
    // Bypasses the anchored position, which must follow by the same 30 and not be used to put the
    // panel back where it was.
    panel->SetLocalPosition({x + 30, 0, 0});
    Frames(1);
    EXPECT_NEAR(panel->anchoredPosition().x, x + 30, 1e-4f);
}

// A graphic its canvas groups fade out to nothing draws nowhere: it is not rebuilt while hidden, and shows
// what changed as soon as it shows again.
TEST_F(MeshUpdateTest, AHiddenGraphicRebuildsOnceItShows) {
    RectTransform* panel = Child(canvas->transform(), "panel", {400, 200});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* arrow = Add<Counting<Image>>("arrow", {72, 72}, panel);
    arrow->sprite = sprite.get();
    arrow->type = Image::Type::Filled;
    Frames(1);
    const std::vector<UIMesh> before = Drawn(*arrow);
    group->alpha = 0;
    Frames(1);
    // Taken after the frame that hides the arrow, so the count covers just the hidden frames that
    // follow.
    const int fills = arrow->fills;
    for (int frame = 0; frame < 3; ++frame) {
        // Alpha runs through 0, 0.25 and 0.5, so each hidden frame has a real change that would
        // cause a fill if the arrow were visible.
        arrow->color.a = 0.25f * static_cast<float>(frame);
        arrow->fillAmount = 0.5f;
        Frames(1);
    }
    EXPECT_EQ(arrow->fills, fills);
    group->alpha = 1;
    Frames(1);
    // Three frames of changes collapse into a single fill, which uses the last values: alpha 0.5
    // and fill amount 0.5.
    EXPECT_EQ(arrow->fills, fills + 1);
    const std::vector<UIMesh> shown = Drawn(*arrow);
    arrow->Rebuild();
    EXPECT_TRUE(Same(shown, Drawn(*arrow)));
    EXPECT_FALSE(Same(before, shown));
}

// A screen that sizes an icon to its sprite every frame rebuilds it only when the sprite changes.
TEST_F(MeshUpdateTest, NativeSizeSetEveryFrameRebuildsOnlyForANewSprite) {
    auto* rank = Add<Counting<Image>>("rank", {10, 10});
    rank->sprite = sprite.get();
    // Sized before the baseline, so the calls in the loop set a size the rect already has, which
    // counts as no change.
    rank->SetNativeSize();
    Frames(1);
    const int fills = rank->fills;
    for (int frame = 0; frame < 3; ++frame) {
        rank->SetNativeSize();
        Frames(1);
    }
    EXPECT_EQ(rank->fills, fills);
    ExpectShown(*rank, [&] {
        rank->sprite = other.get();
        rank->SetNativeSize();
    });
    // The second sprite's rect is 32x32 pixels, and the image ends up with the same size in canvas
    // units.
    ExpectNear(rank->rectTransform()->rect().size(), {32, 32});
}

}  // namespace
