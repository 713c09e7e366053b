/*
 * Steps components that change materials through a counted number of frames, then reads the result
 * back from the material or from the component's own state. Expected values are mostly speed times
 * elapsed time, folded back where a range ends. Components whose fields must be set before they
 * wake are configured on an inactive object and start when it is activated, so the count begins
 * from a known state. The closing test uses another fixture and compares rendered pixels instead.
 */
#include "support/OffscreenTest.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <memory>

#include "engine/assets/Texture2D.h"
#include "game/sdk/performance/PerformanceTool.h"
#include "engine/anim/particles/ParticleSystemRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "game/world/materials/AnimatedUVs.h"
#include "game/world/materials/Arrows.h"
#include "game/world/materials/BreathGrow.h"
#include "game/world/materials/ColorChangeTest.h"
#include "game/world/materials/InfiniteDetailOffset.h"
#include "game/world/materials/MaterialUVAnim.h"
#include "game/world/materials/MonoChangeMaterialColorForAnimation.h"
#include "game/world/materials/Particle.h"
#include "game/world/materials/UVAnim2020.h"
#include "game/world/materials/ColorAndOffsetControl.h"
#include "game/world/materials/EmissionsBlink.h"
#include "support/IsolatedTest.h"

using namespace engine;

namespace {

class MaterialAnimatorTest : public IsolatedTest {
protected:
    void SetUp() override {
        IsolatedTest::SetUp();
        // ColorAndOffsetControl takes its frame gap from this static tier (2 on Low), and a test
        // here lowers it, so it is put back to High before each test.
        PerformanceTool::currentFpsLevel = FpsLevel::High;
    }
    // Built inactive so the fields are in place when it wakes.
    template <class T>
    static T* Make(auto&& configure) {
        GameObject* go = GameObject::Create("animated");
        go->SetActive(false);
        T* c = go->AddComponent<T>();
        configure(*c);
        go->SetActive(true);
        return c;
    }
    // Ten default frames make one second, and the expected values below are worked out from that.
    static void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) Runtime::Step(dt);
    }
};

TEST_F(MaterialAnimatorTest, GradientPositionBouncesOffItsEndsAndLowTiersRunSlower) {
    auto material = std::make_shared<Material>("Lit");
    material->SetColor("_EmissionColor", Color::black());
    SingleColorAndOffsetInfo info;
    info.material = material;
    info.isOpenEmissionAnim = true;
    info.gradient.SetKeys({{Color::black(), 0}, {Color::white(), 1}}, {});
    auto* control = Make<ColorAndOffsetControl>([&](ColorAndOffsetControl& c) {
        c.infoList = {info, SingleColorAndOffsetInfo{}};  // the second has no material and is dropped
    });
    ASSERT_EQ(control->infoList.size(), 1u);
    Frames(7, 0.15);  // 1.05 at one gradient per second: overshoots 1
    // The component works on its own copy of info, so progress has to be read from its list; the
    // local info keeps the starting values. The reference is used across further frames, which
    // relies on the list not being rebuilt meanwhile.
    const SingleColorAndOffsetInfo& live = control->infoList[0];
    EXPECT_NEAR(live.pos, 1.0f, 1e-5f);  // clamped to exactly the end...
    EXPECT_FALSE(live.emissionColorDirection);
    Frames(1, 0.15);
    EXPECT_NEAR(live.pos, 0.85f, 1e-4f);  // ...and back down
    // Strength stays 1 without a range: the colour is the gradient's times 2^(1 - 0.4169).
    EXPECT_NEAR(material->GetColor("_EmissionColor").r, info.gradient.Evaluate(0.85f).r * std::exp2(1 - 0.4169f), 1e-3f);

    // The tier is lowered before Make because the gap is already expected right after waking. The
    // first component still runs on the same material, so the position is checked in the new
    // component's list and not through the shared colour.
    PerformanceTool::currentFpsLevel = FpsLevel::Low;
    auto* low = Make<ColorAndOffsetControl>([&](ColorAndOffsetControl& c) { c.infoList = {info}; });
    EXPECT_EQ(low->frameGap, 2);
    // Three of the nine frames count, at 0.1 each, giving 0.3 and not 0.9: the time of the two
    // skipped frames is dropped, not made up.
    Frames(9);  // every third frame counts
    EXPECT_NEAR(low->infoList[0].pos, 0.3f, 1e-4f);
}

TEST_F(MaterialAnimatorTest, NegativeScrollWrapsAtMinusOneBackToZero) {
    auto material = std::make_shared<Material>("Lit");
    SingleColorAndOffsetInfo info;
    info.material = material;
    info.isOpenUVAnim = true;
    info.offsetSpeed = {-0.3f, 0};
    auto* control = Make<ColorAndOffsetControl>([&](ColorAndOffsetControl& c) { c.infoList = {info}; });
    Frames(3);  // -0.09 after 0.3 s
    EXPECT_NEAR(material->GetTextureOffset("_BaseMap").x, -0.09f, 1e-4f);
    // The wrap keeps the remainder. Frame 34 reaches -1.02 and becomes -0.02, and three more steps
    // of -0.03 give -0.11; a reset to exactly 0 would end at -0.09, outside the tolerance.
    Frames(34);  // 3.7 s: -1.11 wraps to -0.11
    EXPECT_NEAR(control->infoList[0].moveUV.x, -0.11f, 1e-3f);
    EXPECT_NEAR(material->GetTextureOffset("_BaseMap").x, -0.11f, 1e-3f);
}

TEST_F(MaterialAnimatorTest, BlinkPulsesTheRememberedEmissionBetweenItsStrengths) {
    auto material = std::make_shared<Material>("Lit");
    // Set before the component wakes, as the pulse scales this base colour. The red expected at
    // the top is 0.5 times about 1.498, not a multiple of an already brightened value.
    material->SetColor("_EmissionColor", {0.5f, 0.25f, 0, 1});
    MaterialBlinkInfo info;
    info.material = material;
    info.minMaxSlider = {0, 1};
    info.speed = 2;
    info.isAdd = true;
    auto* blink = Make<EmissionsBlink>([&](EmissionsBlink& b) { b.materialList = {info}; });
    // Each frame adds 2 * 0.1 = 0.2. The fifth arrives at 1 without turning; the sixth goes past
    // it, is clamped to 1 and flips the direction, so the seventh gives 0.8.
    Frames(6);  // 1.2 past the top: turns there
    EXPECT_FLOAT_EQ(blink->materialList[0].Value, 1);
    EXPECT_FALSE(blink->materialList[0].isAdd);
    EXPECT_NEAR(material->GetColor("_EmissionColor").r, 0.5f * std::exp2(1 - 0.4169f), 1e-4f);
    Frames(1);
    EXPECT_NEAR(blink->materialList[0].Value, 0.8f, 1e-4f);
}

TEST_F(MaterialAnimatorTest, BreathingRisesForOneSecondFallsForOneAndStopsKeepingTheColour) {
    GameObject* go = GameObject::Create("sign");
    go->SetActive(false);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Lit"));
    auto* breath = go->AddComponent<BreathGrow>();
    breath->_autoStart = true;
    go->SetActive(true);
    Material* own = go->GetComponent<MeshRenderer>()->material();
    EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
    // Brightness is the V of HSV, the largest of the three colour channels, so the checks do not
    // depend on the hue of the glow.
    auto brightness = [&] {
        float h, s, v;
        Color::RGBToHSV(own->GetColor("_EmissionColor"), &h, &s, &v);
        return v;
    };
    // A rise to 0.5 in ten frames is 0.05 a frame; the tolerance of 0.06 leaves room for being one
    // frame early or late at the turn.
    Frames(10);
    EXPECT_NEAR(brightness(), 0.5f, 0.06f);
    Frames(10);
    EXPECT_NEAR(brightness(), 0.0f, 0.06f);
    Frames(5);
    const float last = brightness();  // rising again (a frame may go past either end)
    EXPECT_GT(last, 0.1f);
    EXPECT_LT(last, 0.3f);
    breath->StopGlinting();
    // Extra frames after the stop show that nothing goes on writing the colour: only the keyword
    // is switched off, and the brightness must equal the one read just before.
    Frames(3);
    EXPECT_FALSE(own->IsKeywordEnabled("_EMISSION"));
    EXPECT_FLOAT_EQ(brightness(), last);
}

// One second at ten frames a second for each scroller, each on the material it owns or is given.
TEST_F(MaterialAnimatorTest, ScrollersMoveTheirTexturesByTheirSpeedsAndWrap) {
    // Several renderers start from this one material, yet each scroller must move only its
    // renderer's own instance; the check on shared further down would catch a write to the common
    // one.
    auto shared = std::make_shared<Material>("Lit");
    auto renderer = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
        return go;
    };
    GameObject* uv2020 = renderer("uv2020");
    shared->SetTextureOffset("_BaseMap", {0.8f, 0});
    // The vector holds the tiling in x and y and the offset in z and w, so ColorSpeed may change
    // only the last two: z stays at 0.5 + 0 and w goes to -0.3.
    shared->SetVector("_DecalTileOffset", {4, 4, 0.5f, 0});
    auto* anim = uv2020->AddComponent<UVAnim2020>();
    anim->MainSpeed = {0.5f, 0};
    anim->ColorSpeed = {0, -0.3f};
    GameObject* animated = renderer("animated");
    // Its fields are left at their defaults, so the 0.5 expected after one second pins the default
    // speed.
    animated->AddComponent<AnimatedUVs>();
    GameObject* arrowX = renderer("arrow x");
    auto* arrows = arrowX->AddComponent<Arrows>();
    arrows->OffsetAxis = ArrowsAxis::X;
    arrows->Speed = 1.5f;
    GameObject* arrowNone = renderer("arrow none");
    arrowNone->AddComponent<Arrows>()->offset = {0.25f, 0.5f};
    auto detail = std::make_shared<Material>("Lit");
    auto* infinite = GameObject::Create("detail")->AddComponent<InfiniteDetailOffset>();
    infinite->detailMaterial = detail;
    infinite->multiplier = 2;
    auto ui = std::make_shared<Material>("UI");
    GameObject* image = GameObject::Create("image");
    image->SetActive(false);
    // The image gets a bare pointer, so ui has to stay alive in this scope while the frames run.
    image->AddComponent<Image>()->material = ui.get();
    auto* uiAnim = image->AddComponent<MaterialUVAnim>();
    uiAnim->Speed_U = 0.7f;
    // Waking them together, after the shared offsets are set, lets the instances start from those
    // values and gives every scroller the same ten frames.
    for (GameObject* go : {uv2020, animated, arrowX, arrowNone, image}) go->SetActive(true);
    Frames(10);

    Material* own = uv2020->GetComponent<MeshRenderer>()->material();
    EXPECT_NEAR(own->GetTextureOffset("_BaseMap").x, 0.3f, 1e-4f);  // 1.3 wraps
    EXPECT_EQ(own->GetVector("_DecalTileOffset").x, 4) << "the decal's tiling stays";
    EXPECT_NEAR(own->GetVector("_DecalTileOffset").z, 0.5f, 1e-4f);
    EXPECT_NEAR(own->GetVector("_DecalTileOffset").w, -0.3f, 1e-4f);
    EXPECT_NEAR(shared->GetTextureOffset("_BaseMap").x, 0.8f, 1e-6f) << "the shared material is left alone";
    EXPECT_NEAR(animated->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex").x, 0.5f, 1e-4f);
    EXPECT_NEAR(arrowX->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex").x, 1.5f, 1e-4f);
    EXPECT_EQ(arrowNone->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_NEAR(detail->GetTextureOffset("_DetailAlbedoMap").y, -1.0f, 1e-4f);
    EXPECT_NEAR(detail->GetTextureOffset("_BaseMap").y, -2.0f, 1e-4f);
    // The offset runs against the sign of the speed: 0.7 a second for one second gives -0.7.
    EXPECT_NEAR(ui->GetTextureOffset("_BaseMap").x, -0.7f, 1e-4f);
    // Fifteen frames in all reach both wraps: the UI offset passes -1 at -1.05, and the arrow is
    // on the frame right after the one that took it beyond its maximum.
    Frames(5);
    EXPECT_NEAR(ui->GetTextureOffset("_BaseMap").x, -0.05f, 1e-4f) << "below -1 it comes back by one";
    // 2.1 after 1.4 s is past OffMax (2): the next frame starts again at OffMin (1).
    EXPECT_FLOAT_EQ(arrowX->GetComponent<MeshRenderer>()->material()->GetTextureOffset("_MainTex").x, 1);
}

TEST_F(MaterialAnimatorTest, ArrowsDressInOneOfTheirFirstFiveMaterials) {
    GameObject* go = GameObject::Create("arrows");
    go->AddComponent<MeshRenderer>();
    auto* arrows = go->AddComponent<Arrows>();
    for (int i = 0; i < 7; ++i) arrows->materials.push_back(std::make_shared<Material>("Lit"));
    std::set<int> seen;
    // With an even draw, the chance that 200 tries miss one of five materials is about 2 in 10^19.
    // A material that is not in the list would show up as index 7, because find then returns the
    // end.
    for (int i = 0; i < 200; ++i) {
        arrows->RandomColor();
        const auto& list = arrows->materials;
        seen.insert(static_cast<int>(std::find(list.begin(), list.end(), go->GetComponent<MeshRenderer>()->sharedMaterial()) - list.begin()));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    // With two entries left, a draw still made from five could index past the end of the list.
    arrows->materials.resize(2);
    arrows->RandomColor();  // a shorter list is drawn from as far as it goes
}

TEST_F(MaterialAnimatorTest, ColourSwingsAndAnimatedColoursReachTheirMaterials) {
    auto material = std::make_shared<Material>("Lit");
    auto* swing = Make<ColorChangeTest>([&](ColorChangeTest& c) {
        c.color_a = Color::black();
        c.Color_b = Color::white();
        c.material = material;
    });
    // A swing takes about 2.5 s each way, so 26 frames end near Color_b and 25 more near color_a;
    // the tolerance of 0.1 covers the frame or so of difference.
    Frames(26);
    EXPECT_NEAR(material->GetColor("_EmissionColor").r, 1, 0.1f);
    Frames(25);
    EXPECT_NEAR(material->GetColor("_EmissionColor").r, 0, 0.1f) << "and back";
    swing->gameObject()->SetActive(false);
    swing->gameObject()->SetActive(true);
    Frames(1);
    // The count covers all playing tweens, so it holds only while nothing else in this test starts
    // one. A second swing stacked on the first by the re-enable would make it 2.
    EXPECT_LT(Tweens::TotalPlayingTweens(), 2) << "one swing after a re-enable";

    auto tinted = std::make_shared<Material>("Lit");
    auto* driven = Make<MonoChangeMaterialColorForAnimation>([&](MonoChangeMaterialColorForAnimation& c) {
        c.targetName = "_TintColor";
        c.material = tinted;
        c.color = Color::green();
    });
    // The property does not exist until it is first written, so its absence proves that a clean
    // component left the material untouched.
    Frames(1);
    EXPECT_FALSE(tinted->HasProperty("_TintColor")) << "not while the clip leaves it clean";
    driven->isDirty = true;
    Frames(1);
    EXPECT_EQ(tinted->GetColor("_TintColor"), Color::green());
}

TEST_F(MaterialAnimatorTest, AParticleRendererStepsThroughItsMaterialsLoggingEachReplacement) {
    auto first = std::make_shared<Material>("Particles");
    first->name = "first";
    auto second = std::make_shared<Material>("Particles");
    second->name = "second";
    GameObject* go = GameObject::Create("sparks");
    go->SetActive(false);
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>("Particles"));
    renderer->sharedMaterial()->name = "start";
    auto* cycle = go->AddComponent<Particle>();
    cycle->materials = {first, second};
    cycle->time = 0.25f;
    go->SetActive(true);
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        names.push_back(renderer->sharedMaterial()->name);
    }
    // Changes come on frames 3, 6 and 9 because the timer starts again from zero at each one. If
    // it kept the 0.05 left over, the third change would already come on frame 8, at 0.8 s.
    EXPECT_EQ(names, (std::vector<std::string>{"start", "start", "first", "first", "first", "second", "second",
                                               "second", "first"}));
    ASSERT_FALSE(Log::Entries().empty());
    // The log names the material being replaced: on frame 9 first takes over from second.
    EXPECT_EQ(Log::Entries().back().message, "material:+second");
}

// Left half black, right half white, repeating: a scroll of half the texture swaps them.
TEST_F(OffscreenTest, AScrolledMaterialMovesByTheScroll) {
    // This fixture is not the one above that sets the tier, so the test sets it itself.
    PerformanceTool::currentFpsLevel = FpsLevel::High;
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, Color::black());
    texture->SetPixel(1, 0, Color::white());
    // Point filtering keeps the edge between the two texels hard, so each sample reads pure black
    // or white and not a blend.
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = TextureWrapMode::Repeat;
    auto material = std::make_shared<Material>("Lit");
    material->SetTexture("_BaseMap", texture);
    material->SetColor("_EmissionColor", Color::black());
    Quad(material, 1, 1.0f);

    GameObject* go = GameObject::Create("scroller");
    go->SetActive(false);
    SingleColorAndOffsetInfo info;
    info.material = material;
    info.isOpenUVAnim = true;
    go->AddComponent<ColorAndOffsetControl>()->infoList = {info};
    go->SetActive(true);

    Runtime::Step(0.1);
    const int left = At(8, 24).g, right = At(24, 24).g;
    // Without a clear contrast first, the swapped comparison below would pass even if nothing had
    // moved.
    EXPECT_GT(std::abs(left - right), 60);

    // The speed goes into the component's own list, since changing the local info would no longer
    // reach it.
    go->GetComponent<ColorAndOffsetControl>()->infoList[0].offsetSpeed = {0.5f, 0};
    for (int i = 0; i < 10; ++i) Runtime::Step(0.1);  // half a texture
    EXPECT_NEAR(At(8, 24).g, right, 8);
    EXPECT_NEAR(At(24, 24).g, left, 8);
}

}  // namespace
