/*
 * Tests text from markup to drawn quads. The parser tests turn tagged strings into flat lists of
 * styled elements and compare characters, sizes and colours. The label tests build a label on an
 * overlay canvas, rebuild it and read its line layout, mesh and preferred sizes, with expected
 * values computed from the font's own metrics so that they hold for whichever font is installed.
 * Layout and mesh are read after a rebuild or a canvas update, whereas preferred sizes answer for
 * the current fields at once.
 */
#include <cmath>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/platform/Settings.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/RichTextParser.h"
#include "engine/ui/text/Text.h"

namespace {

using engine::Color;
using engine::RichTextParser;
using engine::TextElement;
using Kind = engine::TextElement::Kind;

// Flattens parsed elements into one string, with @ for a sprite and a newline for a line break. As
// each of these adds one character, a position in the string is also the element's index, which
// the tests use to pick elements.
std::u32string Characters(const std::vector<TextElement>& elements) {
    std::u32string s;
    for (const TextElement& e : elements) {
        if (e.kind == Kind::Character) s.push_back(e.character);
        if (e.kind == Kind::Sprite) s.push_back(U'@');
        if (e.kind == Kind::LineBreak) s.push_back(U'\n');
    }
    return s;
}

TEST(RichTextParserTest, TagsStyleTheTextBetweenThem) {
    const auto elements =
        RichTextParser::Parse("<size=45><color=white>帧数：<color=#FF000080>60</color></color></size>x", 20, true);
    // Indices 0 to 2 are the outer text, 3 and 4 the digits in the inner colour, and 5 the x after
    // all tags are closed.
    ASSERT_EQ(Characters(elements), U"帧数：60x");
    EXPECT_EQ(elements[0].size, 45.0f);
    EXPECT_TRUE(elements[0].hasColor);
    EXPECT_EQ(elements[0].color, Color(1, 1, 1, 1));
    // The inner colour replaces the outer one and brings its own alpha, 0x80 or 128/255.
    EXPECT_EQ(elements[3].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(elements[5].size, 20.0f) << "back to the label's size";
    EXPECT_FALSE(elements[5].hasColor);

    const auto styled = RichTextParser::Parse("第<b>3</b>名<size=+10>大<size=50%>小</size></size><rotate=180>R</rotate>", 20, true);
    ASSERT_EQ(Characters(styled), U"第3名大小R");
    EXPECT_FALSE(styled[0].bold);
    EXPECT_TRUE(styled[1].bold);
    EXPECT_FALSE(styled[2].bold);
    // A signed size is added to the current one: 20 + 10 = 30.
    EXPECT_EQ(styled[3].size, 30.0f);
    // A percentage applies to the enclosing size, not the label's: half of 30 is 15, where half of
    // 20 would be 10.
    EXPECT_EQ(styled[4].size, 15.0f);
    EXPECT_EQ(styled[5].rotation, 180.0f);
}

TEST(RichTextParserTest, SpritesColoursAndWhatIsNoTag) {
    const auto sprites = RichTextParser::Parse("连接中<sprite name=RA><sprite name=\"钱\">\n2", 20, true);
    ASSERT_EQ(Characters(sprites), U"连接中@@\n2");
    EXPECT_EQ(sprites[3].spriteName, "RA");
    // Quotes around a name are optional and do not become part of it.
    EXPECT_EQ(sprites[4].spriteName, "钱");

    // Unknown tags, a close with nothing open, broken values and a lone bracket stay as text.
    EXPECT_EQ(Characters(RichTextParser::Parse("<i>a</i></color><size=x>1<2", 20, true)), U"<i>a</i></color><size=x>1<2");
    // The last argument turns tags off, so even a known tag stays as plain characters.
    EXPECT_EQ(Characters(RichTextParser::Parse("<b>plain</b>", 20, false)), U"<b>plain</b>");
    // A byte that is not valid UTF-8 becomes the replacement character and parsing goes on. The
    // literal is split because the b would otherwise be read as another hex digit.
    EXPECT_EQ(Characters(RichTextParser::Parse("a\xff" "b", 20, true)), U"a\uFFFDb");

    Color c;
    EXPECT_TRUE(RichTextParser::ParseColor("#FEE8B3", c));
    // Six digits carry no alpha, which then is 1.
    EXPECT_EQ(c, Color(0xFE / 255.0f, 0xE8 / 255.0f, 0xB3 / 255.0f, 1));
    EXPECT_TRUE(RichTextParser::ParseColor("yellow", c));
    EXPECT_EQ(c, Color(1, 1, 0, 1));
    EXPECT_TRUE(RichTextParser::ParseColor("#FDDE00", c));
    // Five digits are neither form and an unknown colour name has no value, so both are refused.
    EXPECT_FALSE(RichTextParser::ParseColor("#12345", c));
    EXPECT_FALSE(RichTextParser::ParseColor("sunset", c));
}

// Holds a canvas and the default font, whose metrics the tests use to work out what they expect.
class TextTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = OverlayCanvas();
        font = engine::Font::Default();
        ASSERT_NE(font, nullptr) << "the Chinese UI font is installed";
    }
    template <class T = engine::Text>
    T* Label(const std::string& text, engine::Vector2 size, float fontSize = 30) {
        engine::RectTransform* rt = Child(canvas->transform(), "label", size);
        auto* label = rt->gameObject()->AddComponent<T>();
        label->fontSize = fontSize;
        label->text = text;
        // Rebuilding here lets a test read the layout and mesh at once. After changing a field it
        // has to rebuild again or run a frame to see them follow.
        label->Rebuild();
        return label;
    }
    engine::Canvas* canvas = nullptr;
    engine::Font* font = nullptr;
};

TEST_F(TextTest, AWrappedChineseLineIsAsTallAsItsLines) {
    const float advance = font->Advance(U'请', 30, false);
    ASSERT_GT(advance, 20.0f);
    // Room for three characters a line: ten make four lines.
    auto* label = Label("请检查网络状态后重试", {advance * 3.5f, 40});
    // The layout keeps only what fits in a height of 40, while the preferred height below still
    // counts all four lines.
    EXPECT_EQ(label->layout().lines.size(), 1u) << "truncated to the rect's height";
    const float line = font->LineHeight(30);
    EXPECT_NEAR(label->preferredHeight(), 4 * line, 1e-3f);
    // The preferred width is that of the text on a single line, so wrapping does not reduce it.
    EXPECT_NEAR(label->preferredWidth(), 10 * advance, 1e-3f);

    label->lineSpacing = 1.5f;
    // Spacing applies to the three steps between lines and not to the last line: 3 * 1.5 + 1 = 5.5
    // line heights.
    EXPECT_NEAR(label->preferredHeight(), 3 * 1.5f * line + line, 1e-3f);

    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    label->lineSpacing = 1;
    label->Rebuild();
    ASSERT_EQ(label->layout().lines.size(), 4u);
    // Ten characters with four vertices each.
    EXPECT_EQ(label->mesh().vertices.size(), 40u) << "one quad a character";

    // A fitter makes the label as tall as its text at the next canvas update.
    auto* fitter = label->gameObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    EXPECT_NEAR(label->rectTransform()->rect().height, 4 * line, 1e-3f);
}

TEST_F(TextTest, LatinBreaksAtSpacesAndPunctuationStaysWithItsWord) {
    // Five letter widths hold the first word and its space but not the second word as well.
    auto* label = Label("aaa bbb", {font->Advance(U'a', 30, false) * 5, 400});
    ASSERT_EQ(label->layout().lines.size(), 2u);
    EXPECT_NEAR(label->layout().lines[0].width, 3 * font->Advance(U'a', 30, false), 1e-3f) << "no trailing space";

    // Three characters a line, the fourth a full stop: it goes with the third, not alone at a line start.
    const float advance = font->Advance(U'网', 30, false);
    label->text = "网络状。态";
    label->rectTransform()->SetSizeDelta({advance * 3.5f, 400});
    label->Rebuild();
    const auto& placed = label->layout().placed;
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[2].line, 1) << "状 moved down with its full stop";
    EXPECT_EQ(placed[3].line, 1);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndGlyphsUseTheAtlas) {
    auto* label = Label("中", {200, 100});
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->Rebuild();
    const auto& layout = label->layout();
    ASSERT_EQ(layout.placed.size(), 1u);
    const float advance = font->Advance(U'中', 30, false);
    // Placement is measured from the rect's left edge, so half of the free width lies before the
    // glyph.
    EXPECT_NEAR(layout.placed[0].x, (200 - advance) / 2, 1e-3f);
    // Heights count down from the top edge as negative values: half of the free height, then the
    // ascender down to the baseline.
    EXPECT_NEAR(layout.placed[0].baseline, -((100 - font->LineHeight(30)) / 2 + font->Ascender(30)), 1e-3f);

    ASSERT_EQ(label->mesh().vertices.size(), 4u);
    EXPECT_EQ(label->mainTexture(), &font->atlas());
    // Vertex 2 is the corner across from vertex 0, so its u is the glyph's right edge in the
    // atlas.
    const auto& uv = label->mesh().vertices[2].uv0;
    EXPECT_GT(uv.x, 0.0f);
    EXPECT_LE(uv.x, 1.0f);
    // The glyph sits inside the rect (origin at its centre, 200x100).
    for (const auto& v : label->mesh().vertices) {
        EXPECT_GT(v.position.x, -100);
        EXPECT_LT(v.position.x, 100);
    }
}

TEST_F(TextTest, TagColoursKeepTheLabelAlphaAndSpritesDrawWithTheirTexture) {
    auto atlas = engine::SpriteAtlas::FromFile(std::string(SR_TEST_DATA_DIR) + "/ui/icons.json");
    engine::TextGraphic::SetDefaultSpriteAsset(atlas.get());
    auto* label = Label<engine::RichText>("<color=#FF0000>重</color>连<sprite name=钱>", {400, 100});
    label->color = Color(1, 1, 1, 0.5f);
    label->Rebuild();
    const auto& vertices = label->mesh().vertices;
    // The sprite is not in this mesh, since it needs another texture; it gets a mesh of its own
    // below.
    ASSERT_EQ(vertices.size(), 8u) << "two glyphs";
    // The tag sets red, green and blue, while the alpha comes from the label: 0.5 * 255 = 127.5,
    // rounded to 128.
    EXPECT_EQ(vertices[0].color, engine::Color32(255, 0, 0, 128));
    // The second glyph starts at vertex 4 and has no tag, so it takes the label's white.
    EXPECT_EQ(vertices[4].color, engine::Color32(255, 255, 255, 128));

    ASSERT_EQ(label->spriteMeshes().size(), 1u);
    const engine::UIMesh& sprite = label->spriteMeshes()[0].second;
    ASSERT_EQ(sprite.vertices.size(), 4u);
    // A 2:1 sprite as tall as the glyph box.
    const float boxHeight = font->Ascender(30) - font->Descender(30);
    EXPECT_NEAR(sprite.vertices[2].position.x - sprite.vertices[0].position.x, 2 * boxHeight, 1e-3f);
    EXPECT_NEAR(sprite.vertices[2].uv0.x, 1.0f, 1e-6f);

    engine::Canvas::ForceUpdateCanvases();
    const auto items = engine::Canvas::DrawList();
    // One item for the glyphs and, after it, one for the sprite, as the two use different
    // textures.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].texture, atlas->GetSprite("钱")->texture());

    label->text = "<sprite name=missing>";
    label->Rebuild();
    // An unknown sprite name draws nothing and leaves a warning, so a missing icon does not stop
    // the label.
    EXPECT_TRUE(label->spriteMeshes().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "no inline sprite named \"missing\""));
    // The atlas is local to this test, so the shared default is cleared before it goes out of
    // scope.
    engine::TextGraphic::SetDefaultSpriteAsset(nullptr);
}

TEST_F(TextTest, AnUnreadableFontSettingDrawsNothingAndSaysSo) {
    // SetUp has already asked for the default font, so the runtime is reset before the setting
    // changes, and the canvas is made anew after that.
    engine::Runtime::Reset();
    engine::Settings::Set("ui-font", "no/such/font.ttf");
    canvas = OverlayCanvas();
    auto* label = Label("字", {100, 100});
    EXPECT_TRUE(label->mesh().vertices.empty());
    // With no font the label measures as zero instead of failing.
    EXPECT_EQ(label->preferredHeight(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Font: cannot read \"no/such/font.ttf\""));
}

}  // namespace

TEST_F(TextTest, AutoSizeDrawsAtTheLargestSizeThatFitsBetweenItsBounds) {
    auto* label = Label("请检查网络状态后重试", {200, 100});
    label->enableAutoSizing = true;
    label->fontSizeMin = 10;
    label->fontSizeMax = 60;
    Frames(1);  // the canvas update sees the switch
    const float size = label->fontSizeUsed();
    // Both bounds have to be missed, or the size could come from a limit and say nothing about
    // fitting.
    ASSERT_GT(size, 10.0f);
    ASSERT_LT(size, 60.0f);
    // Sizes are tried in whole steps, which is why size + 1 below is the next candidate.
    EXPECT_EQ(size, std::floor(size));
    EXPECT_EQ(label->layout().placed.size(), 10u) << "nothing truncated";

    // One size up no longer fits the rect's height.
    auto* bigger = Label(label->text, {200, 100}, size + 1);
    EXPECT_GT(bigger->preferredHeight(), 100.0f);
    auto* chosen = Label(label->text, {200, 100}, size);
    EXPECT_LE(chosen->preferredHeight(), 100.0f);
    // The comparison label has the default size of 30, the fontSize this label still holds while
    // it draws at another size.
    EXPECT_NEAR(label->preferredHeight(), Label(label->text, {200, 100})->preferredHeight(), 1e-3f)
        << "preferred sizes stay those of fontSize";

    struct Case {
        const char* text;
        engine::HorizontalWrapMode wrap;
        float expected;
    };
    // Steps down by whole sizes as automatic sizing does, so the result can be compared exactly.
    const float ok = [&] {
        // The largest size at which "OKOKOKOK" still fits 200 wide unwrapped.
        float s = 60;
        while (Label("OKOKOKOK", {200, 100}, s)->preferredWidth() > 200) --s;
        return s;
    }();
    ASSERT_LT(ok, 60.0f);
    // Thirty copies of ten characters make 300. The string is built before the loop replaces
    // label->text, and it must stay unchanged while the loop runs because a case holds only a
    // pointer to its characters.
    std::string tooLong;
    for (int i = 0; i < 30; ++i) tooLong += label->text;
    for (const Case& c : {Case{"OK", engine::HorizontalWrapMode::Wrap, 60},
                          Case{"OKOKOKOK", engine::HorizontalWrapMode::Overflow, ok},
                          Case{tooLong.c_str(), engine::HorizontalWrapMode::Wrap, 10}}) {  // nothing fits: the minimum
        label->text = c.text;
        label->horizontalOverflow = c.wrap;
        label->fontSizeMax = 60;
        label->Rebuild();
        // The short text reaches the maximum of 60, the unwrapped one is limited by its width, and
        // the long one ends at the minimum of 10 although it still does not fit.
        EXPECT_EQ(label->fontSizeUsed(), c.expected) << c.text;
    }

    // Turning it off brings back fontSize, which automatic sizing never overwrote.
    label->enableAutoSizing = false;
    Frames(1);
    EXPECT_EQ(label->fontSizeUsed(), 30.0f);
}
