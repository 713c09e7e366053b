/*
 * Renders a skinned model offscreen and samples pixels to see where its bone has carried the skin.
 * The model is written to the test's content directory, loaded through a template, then moved
 * first by a legacy clip and afterwards by an IK effector on the same bone. The clip keeps playing
 * when the IK is added, so the second half also proves that the IK is applied after the clip.
 */
#include "engine/anim/animator/Animation.h"
#include "engine/anim/animator/AnimationClip.h"
#include "engine/anim/ik/FullBodyIK.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateReader.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSettings.h"
#include "support/GltfBuilder.h"
#include "support/OffscreenTest.h"

using namespace engine;

namespace {

class SkinnedDrawingTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // Must be set before a template is read, because the test writes its model below this
        // directory and names it by a relative path.
        Settings::Set("content-dir", (dataDir / "content").string());
        RenderSettings::current().ambientMode = AmbientMode::Flat;
        RenderSettings::current().ambientLight = Color::white();
        cameraSettings->backgroundColor = Color::black();
    }
    void TearDown() override {
        Resources::UnloadAll();
        OffscreenTest::TearDown();
    }
};

// The rider's skin follows its bone wherever the clip player, then the IK stand-in after it, puts the bone.
TEST_F(SkinnedDrawingTest, TheSkinIsDrawnWhereTheAnimationAndThenTheIKPutItsBone) {
    engine::testing::Rider().Write(dataDir / "content" / "Resources" / "Models" / "Rider.gltf");
    GameObject* rider = Object::Instantiate(
        *TemplateReader::ReadTemplate(nlohmann::json{{"name", "Rider"}, {"model", "Models/Rider"}}, "Rider.json"));
    Transform* bone = rider->transform()->Find("Root/Bone");
    ASSERT_NE(bone, nullptr);

    AnimationClip raise;
    raise.name = "raise";
    raise.legacy = true;
    // The curve is 2 at both ends, so the bone's height does not depend on how far one step
    // advances the clip.
    raise.SetCurve("Root/Bone", "Transform", "localPosition.y", AnimationCurve::Linear(0, 2, 1, 2));
    auto* player = rider->AddComponent<Animation>();
    player->playAutomatically = false;
    // The player is given the address of a local clip, which therefore has to outlive the steps
    // below.
    player->AddClip(&raise, raise.name);
    ASSERT_TRUE(player->Play("raise"));
    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 24), {0, 0, 0});
    ExpectNear(At(8, 7), {255, 0, 0});  // two metres up

    GameObject* goal = GameObject::Create("hand goal");
    goal->transform()->SetPosition({0, -2, 5});
    auto* ik = rider->AddComponent<FullBodyIK>();
    ik->solver.rightHandEffector.bone = bone;
    ik->solver.rightHandEffector.target = goal->transform();
    // Full weight replaces the clip's y of 2 with the goal's -2, so the red moves from 17 rows
    // above the centre row 24 to 17 rows below it.
    ik->solver.rightHandEffector.positionWeight = 1;
    Runtime::Step(1.0 / 60);
    ExpectNear(At(8, 7), {0, 0, 0});
    ExpectNear(At(8, 41), {255, 0, 0});  // two metres down
    ExpectNear(At(24, 41), {0, 0, 255});
}

}  // namespace
