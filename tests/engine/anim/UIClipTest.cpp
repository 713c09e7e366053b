#include "AnimFixture.h"
#include "engine/anim/animator/Animation.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"

using namespace engine;

namespace {

// A screen's in/out clips: a panel with a canvas group, an image below it, and a glow that blinks on.
class UIClipTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        panel = RectTransform::Create("panel");
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        bar = RectTransform::Create("bar", panel);
        bar->SetSizeDelta({100, 40});
        image = bar->gameObject()->AddComponent<Image>();
        glow = RectTransform::Create("glow", bar)->gameObject();
        glow->SetActive(false);
        animation = panel->gameObject()->AddComponent<Animation>();
        animation->playAutomatically = false;
    }
    // Keys with flat tangents, so a key's value is exact and the middle of two keys is their mean.
    static AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
        AnimationCurve curve;
        for (auto [t, v] : keys) curve.AddKey(t, v);
        return curve;
    }
    void Play(std::unique_ptr<AnimationClip> clip) {
        clip_ = std::move(clip);
        animation->AddClip(clip_.get(), clip_->name);
        ASSERT_TRUE(animation->Play(clip_->name));
        animation->Sample();  // the first frame, at 0 s
    }

    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* bar = nullptr;
    Image* image = nullptr;
    GameObject* glow = nullptr;
    Animation* animation = nullptr;
    std::unique_ptr<AnimationClip> clip_;
};

}  // namespace

TEST_F(UIClipTest, AClipFadesACanvasGroupAndMovesAndSizesARectAtItsKeys) {
    auto clip = std::make_unique<AnimationClip>();
    clip->name = "get_in";
    clip->SetCurve("", "CanvasGroup", "alpha", Keys({{0, 0}, {0.5f, 1}, {1, 0.5f}}));
    clip->SetCurve("", "RectTransform", "anchoredPosition.x", Keys({{0, -200}, {1, 0}}));
    clip->SetCurve("", "RectTransform", "anchoredPosition.y", Keys({{0, 30}, {1, 30}}));
    clip->SetCurve("bar", "RectTransform", "sizeDelta.x", Keys({{0, 100}, {0.5f, 300}}));
    Play(std::move(clip));

    struct Expected {
        int frames;  // 0.125 s each
        float alpha, x, width;
    };
    for (const Expected& e : {Expected{0, 0, -200, 100}, Expected{4, 1, -100, 300}, Expected{4, 0.5f, 0, 300}}) {
        Frames(e.frames);
        EXPECT_FLOAT_EQ(group->alpha, e.alpha) << "after " << e.frames;
        EXPECT_FLOAT_EQ(panel->anchoredPosition().x, e.x);
        EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 30);
        EXPECT_FLOAT_EQ(bar->sizeDelta().x, e.width);
        EXPECT_FLOAT_EQ(bar->sizeDelta().y, 40);  // the channel no curve names keeps its value
    }
    // The group's alpha is what the image below it draws with.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.5f);
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(UIClipTest, AClipTintsAGraphicByItsTypeAndSwitchesAnObjectOnAndOff) {
    image->color = Color(1, 0, 0, 1);
    auto clip = std::make_unique<AnimationClip>();
    clip->name = "success";
    clip->SetCurve("bar", "Image", "color.a", Keys({{0, 1}, {1, 0}}));
    clip->SetCurve("bar", "Image", "color.g", Keys({{0, 0}, {1, 1}}));
    clip->SetCurve("bar/glow", "GameObject", "active", Keys({{0, 0}, {0.25f, 0}, {0.375f, 1}, {0.75f, 1}, {1, 0}}));
    Play(std::move(clip));

    Frames(2);
    EXPECT_FALSE(glow->activeSelf());
    Frames(1);
    EXPECT_TRUE(glow->activeSelf());  // the clip reaches an object that starts inactive
    Frames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_TRUE(glow->activeSelf());
    Frames(4);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}
