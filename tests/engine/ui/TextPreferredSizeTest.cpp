/*
 * Checks that the preferred width and height of a rich text label follow every change to what they
 * depend on, even after the label has already answered once. Each case queries a label, changes
 * one input, queries it again and compares the answer with that of a new label holding the same
 * values. A size remembered from the first query would differ from the new label's and fail. The
 * last test changes a sprite inside its atlas, an input the label is never told about.
 */
#include <functional>
#include <memory>
#include <string>

#include "UIFixture.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"

namespace {

using engine::RichText;
using engine::TextGraphic;

// Supplies the canvas, an icon atlas and a pair of label builders: Label makes the standard text
// and Fresh rebuilds it from another label's current fields.
class TextPreferredSizeTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = OverlayCanvas();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // rely on a font.
        ASSERT_NE(engine::Font::Default(), nullptr) << "the Chinese UI font is installed";
        atlas = engine::SpriteAtlas::FromFile(std::string(SR_TEST_DATA_DIR) + "/ui/icons.json");
    }
    void TearDown() override {
        // The default sprite asset is static and outlives a test, while the atlas is destroyed
        // with the fixture, so it is cleared here first.
        engine::TextGraphic::SetDefaultSpriteAsset(nullptr);
        UITest::TearDown();
    }
    // Two lines that wrap at the rect's width, a size tag and an inline sprite.
    RichText* Label(engine::Vector2 size = {150, 50}) {
        auto* label = Child(canvas->transform(), "label", size)->gameObject()->AddComponent<RichText>();
        label->fontSize = 20;
        label->text = "Racer 请检查网络<size=40>状态</size><sprite name=钱>\n第二行";
        return label;
    }
    // A label that never answered before, with the same fields and rect.
    RichText* Fresh(const TextGraphic& from) {
        // Copies the fields that affect the sizes. A new field of that sort has to be added here
        // too, or the two labels would differ for a reason other than a stale answer.
        RichText* copy = Label(from.rectTransform()->sizeDelta());
        copy->text = from.text;
        copy->font = from.font;
        copy->fontSize = from.fontSize;
        copy->lineSpacing = from.lineSpacing;
        copy->richText = from.richText;
        copy->horizontalOverflow = from.horizontalOverflow;
        copy->verticalOverflow = from.verticalOverflow;
        copy->spriteAsset = from.spriteAsset;
        return copy;
    }
    engine::Canvas* canvas = nullptr;
    std::unique_ptr<engine::SpriteAtlas> atlas;
};

// Every input of the sizes, changed between two queries, shows in the next answer as it does for a new label.
TEST_F(TextPreferredSizeTest, AChangeOfAnyInputShowsInTheNextAnswer) {
    std::unique_ptr<engine::Font> mono =
        engine::Font::FromFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1);
    ASSERT_NE(mono, nullptr);
    struct Case {
        const char* name;
        std::function<void(RichText&)> change;
    };
    const Case cases[] = {
        {"text", [](RichText& l) { l.text = "Racer 请检查网络状态和设置"; }},
        {"text of the same length", [](RichText& l) { l.text[0] = 'W'; }},
        {"font", [&](RichText& l) { l.font = engine::Ref<engine::Font>(mono.get()); }},
        {"font size", [](RichText& l) { l.fontSize = 26; }},
        {"rich text off", [](RichText& l) { l.richText = false; }},
        {"line spacing", [](RichText& l) { l.lineSpacing = 1.5f; }},
        {"no wrapping", [](RichText& l) { l.horizontalOverflow = engine::HorizontalWrapMode::Overflow; }},
        {"rect width", [](RichText& l) { l.rectTransform()->SetSizeDelta({90, 50}); }},
        {"sprite asset", [&](RichText& l) { l.spriteAsset = engine::Ref<engine::SpriteAtlas>(atlas.get()); }},
        {"default sprite asset", [&](RichText&) { TextGraphic::SetDefaultSpriteAsset(atlas.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what a case may have set, so each one starts with a sprite tag that finds no
        // atlas.
        TextGraphic::SetDefaultSpriteAsset(nullptr);
        RichText* label = Label();
        // This first query matters: without an earlier answer there would be nothing stale to
        // catch.
        const engine::Vector2 before(label->preferredWidth(), label->preferredHeight());
        c.change(*label);
        const engine::Vector2 after(label->preferredWidth(), label->preferredHeight());
        // Guards the comparison below, which would pass with a stale answer if the change had no
        // effect on the sizes.
        EXPECT_TRUE(after.x != before.x || after.y != before.y) << "the case changes a size";
        const RichText* fresh = Fresh(*label);
        EXPECT_EQ(after.x, fresh->preferredWidth());
        EXPECT_EQ(after.y, fresh->preferredHeight());
    }
}

TEST_F(TextPreferredSizeTest, AnInlineSpriteResizedInItsAtlasShowsInTheNextAnswer) {
    RichText* label = Label();
    label->spriteAsset = engine::Ref<engine::SpriteAtlas>(atlas.get());
    const float width = label->preferredWidth();
    engine::Sprite* coin = atlas->GetSprite("钱");
    ASSERT_NE(coin, nullptr);
    // The size tag is closed before the sprite, so the sprite stands in a box of the label's own
    // size, 20.
    const float boxHeight = label->activeFont()->Ascender(20) - label->activeFont()->Descender(20);
    coin->rect = engine::Rect(32, 0, 64, 16);  // 2:1 to 4:1
    // The sprite is as tall as the box, so its width goes from 2 to 4 box heights. It sits on the
    // longest line, which therefore grows by the 2 box heights added.
    EXPECT_NEAR(label->preferredWidth(), width + 2 * boxHeight, 1e-3f);
}

}  // namespace
