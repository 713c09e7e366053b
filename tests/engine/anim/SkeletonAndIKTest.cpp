/*
 * Drives a skeleton graphic's animation state and an IK component through whole frames, then reads
 * back names, track times and positions. The skeleton cases share one asset and one graphic from
 * the fixture, whose two animations have durations but no keys, so events and times are what they
 * observe. The IK case builds its own bones and compares them with what the effector weights
 * predict. A frame lasts an eighth of a second, so eight frames finish the one-second animation.
 */
#include "AnimFixture.h"
#include "engine/anim/ik/FullBodyIK.h"
#include "engine/anim/skeleton/SkeletonGraphic.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class SkeletonTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        data.animations = {{"animation", 1.0f, {}, {}}, {"持续光", 0.5f, {}, {}}};
        box = GameObject::Create("box")->AddComponent<SkeletonGraphic>();
        box->skeletonDataAsset = &data;
    }
    SkeletonDataAsset data;
    SkeletonGraphic* box = nullptr;
};

}  // namespace

TEST_F(SkeletonTest, AnAnimationCompletesOnceOrEveryLoopAndTheQueuedOneFollows) {
    std::vector<std::string> done;
    TrackEntry* open = box->AnimationState().SetAnimation(0, "animation", false);
    ASSERT_NE(open, nullptr);
    open->Complete.AddListener([&](TrackEntry& e) {
        done.push_back(e.animationName());
        // Setting the loop from inside the callback starts it on the frame the first animation
        // ends; the nested listener then records the loop's passes.
        box->AnimationState().SetAnimation(0, "持续光", true)->Complete.AddListener([&](TrackEntry& l) {
            done.push_back(l.animationName());
        });
    });
    Frames(7);
    EXPECT_TRUE(done.empty());
    Frames(1);
    EXPECT_EQ(done, (std::vector<std::string>{"animation"}));
    Frames(8);  // two loops of the glow
    EXPECT_EQ(done, (std::vector<std::string>{"animation", "持续光", "持续光"}));

    box->AnimationState().SetAnimation(0, "animation", false);
    // Queued behind a non-looping entry without extra delay, so it is current once that entry's
    // eight frames are over.
    box->AnimationState().AddAnimation(0, "持续光", true, 0.0f);
    Frames(8);
    EXPECT_EQ(box->AnimationState().GetCurrent(0)->animationName(), "持续光");
}

TEST_F(SkeletonTest, TimeScaleZeroFreezesAndUnknownAnimationsAreErrors) {
    int completions = 0;
    box->timeScale = 0.0f;
    box->AnimationState().SetAnimation(0, "animation", false);
    box->AnimationState().Complete.AddListener([&](TrackEntry&) { ++completions; });
    // Two full durations pass, yet the track time must stay at zero, which is why eight more
    // frames are needed after the thaw.
    Frames(16);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(box->AnimationState().GetCurrent(0)->trackTime(), 0.0f);
    box->timeScale = 1.0f;
    Frames(8);
    EXPECT_EQ(completions, 1);

    // A failed lookup returns null and leaves the current entry in place.
    EXPECT_EQ(box->AnimationState().SetAnimation(0, "missing", false), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "\"missing\" not found"));
    EXPECT_EQ(box->AnimationState().GetCurrent(0)->animationName(), "animation");
}

TEST_F(AnimTest, IKEffectorsPullTheirBonesTowardTheTargetsByTheirWeights) {
    GameObject* rider = GameObject::Create("rider");
    FullBodyIK* ik = rider->AddComponent<FullBodyIK>();
    Transform* hand = GameObject::Create("hand", rider->transform())->transform();
    Transform* foot = GameObject::Create("foot", rider->transform())->transform();
    Transform* handle = GameObject::Create("handleL")->transform();
    handle->SetPosition({2, 0, 0});
    handle->SetRotation(Quaternion::Euler(0, 90, 0));
    ik->solver.leftHandEffector.bone = hand;
    ik->solver.leftHandEffector.target = handle;
    ik->solver.leftHandEffector.positionWeight = 1.0f;
    ik->solver.leftHandEffector.rotationWeight = 1.0f;
    ik->solver.leftFootEffector.bone = foot;
    ik->solver.leftFootEffector.position = {0, -2, 0};
    // The foot has no target, so the effector's own position is used: half way from y 0 to y -2 is
    // -1.
    ik->solver.leftFootEffector.positionWeight = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(hand->position().x, 2.0f);
    EXPECT_NEAR(hand->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(foot->position().y, -1.0f);

    // Once disabled, the solver must leave the hand where the test puts it; at full weight it
    // would pull it back to x 2.
    ik->SetEnabled(false);
    hand->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(hand->position().x, 0.0f);
}
