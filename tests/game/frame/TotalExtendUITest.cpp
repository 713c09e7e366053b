/*
 * Runs the TotalExtend helpers that act on UI objects and materials: canvas groups, text
 * alignment, text tweens, car paint decals and translated labels. Each test starts from a new
 * label object and adds the component it needs. Tween results are checked only after frames have
 * been stepped, while the other helpers take effect within the call. The translation tests extend
 * the fixture with their own content folder and language, set before the manager is initialised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/frame/l10n/Il8nManager.h"
#include "game/frame/l10n/Il8nText.h"
#include "game/frame/utilities/TotalExtend.h"

using engine::GameObject;
using H = TotalExtend::HorizontalAlignment;
using V = TotalExtend::VerticalAlignment;

namespace {

// Gives each test an object with a RectTransform and no text or group component yet. The base
// set-up runs first, before the object is created.
class TotalExtendUI : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        label = engine::RectTransform::Create("label")->gameObject();
    }

    // Not deleted by the fixture; the tween test destroys it through the engine, after which the
    // pointer must not be used.
    GameObject* label = nullptr;
};

TEST_F(TotalExtendUI, SetEnableSwitchesAlphaAndInputTogether) {
    auto* group = label->AddComponent<engine::CanvasGroup>();
    // Switching off comes first and on second, so both directions are real changes to all three
    // members.
    TotalExtend::SetEnable(*group, false);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
    TotalExtend::SetEnable(*group, true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(group->interactable);
}

// The horizontal and vertical parts are combined into one anchor value, so the numbers behind both
// enums must stay in step with TextAnchor. Three corners and the centre alone would not tell every
// row and column apart, hence the fourth corner.
TEST_F(TotalExtendUI, SetAlignmentAddsTheTwoParts) {
    auto* tmp = label->AddComponent<engine::RichText>();
    struct Case { H h; V v; engine::TextAnchor expected; };
    for (const Case c : {Case{H::Left, V::Top, engine::TextAnchor::UpperLeft},
                         Case{H::Center, V::Middle, engine::TextAnchor::MiddleCenter},
                         Case{H::Right, V::Top, engine::TextAnchor::UpperRight},
                         Case{H::Left, V::Bottom, engine::TextAnchor::LowerLeft},
                         Case{H::Right, V::Bottom, engine::TextAnchor::LowerRight}}) {
        TotalExtend::SetAlignment(*tmp, c.h, c.v);
        EXPECT_EQ(tmp->alignment, c.expected);
    }
}

TEST_F(TotalExtendUI, DOTextWritesTheLabelOutAndDiesWithIt) {
    auto* tmp = label->AddComponent<engine::RichText>();
    tmp->text = "old";
    engine::Tweener tween = TotalExtend::DOText(*tmp, std::string("无网络连接"), 0.5f);
    EXPECT_TRUE(engine::Tweens::IsTweening(*tmp));
    // Steps past the half second of the tween. The text holds multi-byte characters, and the
    // finished label must equal it exactly.
    Frames(40);
    EXPECT_EQ(tmp->text, "无网络连接");
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "empty text"));

    // No end value: the label is written out to nothing, with a warning.
    TotalExtend::DOText(*tmp, std::nullopt, 0.2f);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "the empty text is used instead"));
    Frames(20);
    EXPECT_EQ(tmp->text, "");

    // Five seconds is far longer than the frames stepped below, so the tween cannot have finished
    // by itself. A count of 0 therefore means that destroying the label ended it.
    TotalExtend::DOText(*tmp, std::string("again"), 5.0f);
    engine::Object::Destroy(label);
    Frames(2);
    EXPECT_EQ(engine::Tweens::TotalPlayingTweens(), 0);
}

TEST_F(TotalExtendUI, SetCarPaintDecalUsesTheLiveryFinish) {
    engine::Material paint("Lit");
    // These two must be set before the call, because the decal's metallic and smoothness values
    // are taken from the same material. The names are matched as text, so their spelling has to
    // agree with the helper's.
    paint.SetFloat("_LiveryMetalic", 0.7f);
    paint.SetFloat("_LiverySmoothness", 0.25f);
    engine::RenderTexture decal(64, 32);
    const engine::Color tint(0.2f, 0.4f, 0.6f, 1.0f);
    TotalExtend::SetCarPaintDecal(paint, &decal, tint);
    EXPECT_EQ(paint.GetFloat("_DecalUsage"), 1.0f);
    EXPECT_EQ(paint.GetTexture("_DecalMap"), &decal);
    EXPECT_EQ(paint.GetFloat("_DecalMetalic"), 0.7f);
    EXPECT_EQ(paint.GetFloat("_DecalSmoothness"), 0.25f);
    EXPECT_EQ(paint.GetColor("_DecalColor"), tint);
}

// Adds loaded translations to the label fixture, with British English as the starting language.
class TotalExtendIl8n : public TotalExtendUI {
protected:
    void SetUp() override {
        TotalExtendUI::SetUp();
        // Drops assets cached by earlier tests, so the tables are loaded from the folder set next.
        // Both settings must be in place before Init.
        engine::Resources::UnloadAll();
        engine::Settings::Set("content-dir", SR_TEST_DATA_DIR "/il8n");
        engine::Settings::Set("language", "en_GB");
        Il8nManager::Instance()->Init();
    }
    // Unloads the test tables before the base tears down, so later tests do not find them cached.
    void TearDown() override {
        engine::Resources::UnloadAll();
        TotalExtendUI::TearDown();
    }
};

TEST_F(TotalExtendIl8n, SetIl8NTextBindsEitherKindOfLabel) {
    auto* plain = label->AddComponent<engine::Text>();
    // The key is the Chinese sentence itself. The arguments are translated as well, so the second
    // one appears as Gold, and German places the words in a different order. Changing the language
    // redraws the label without another call.
    Il8nText* binder = TotalExtend::SetIl8NText(*plain, "获得{0}个{1}", {"5", "金币"});
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(binder->gameObject(), label);
    EXPECT_EQ(plain->text, "Got 5 Gold");
    Il8nManager::Instance()->ChangeIl8nTyp(Il8nCountry::German, false);
    EXPECT_EQ(plain->text, "5 Gold erhalten");

    // An empty key takes the label's current text, here a rich-text label on an object of its own.
    GameObject* other = engine::RectTransform::Create("title")->gameObject();
    auto* tmp = other->AddComponent<engine::RichText>();
    tmp->text = "金币";
    TotalExtend::SetIl8NText(*tmp, "", {});
    EXPECT_EQ(tmp->text, "Gold");
    Il8nManager::Instance()->ChangeIl8nTyp(Il8nCountry::English, false);
    EXPECT_EQ(plain->text, "Got 5 Gold");

    // A second binding of the same label writes through the same bridge; a cleaned-up binder stops redrawing.
    binder->CleanUp();
    TotalExtend::SetIl8NText(*plain, "金币", {});
    EXPECT_EQ(plain->text, "Gold");
    // If the cleaned-up binder still listened, it could write its own sentence with the 5 over
    // this label; only the second binding may draw here.
    Il8nManager::Instance()->ChangeIl8nTyp(Il8nCountry::Chinese, false);
    EXPECT_EQ(plain->text, "金币");
    EXPECT_EQ(tmp->text, "金币");
}

}  // namespace
