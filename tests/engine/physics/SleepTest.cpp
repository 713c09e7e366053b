#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"

namespace engine {
namespace {

using SleepTest = PhysicsTest;

// The level is a 20 m square of ground whose underside is at y = -1; a body is off it for good 50 m below that.
constexpr float kLine = -51.0f;

GameObject* Ground() { return Box("ground", {0, -0.5f, 0}, {20, 1, 20}); }

TEST_F(SleepTest, ABoxDroppedOnTheRoadSleepsWithinASecondOfLanding) {
    Road();
    GameObject* box = Box("box", {0, 1.5f, 0}, {1, 1, 1}, 1.0f);  // lands after 0.45 s
    Steps(25);
    EXPECT_FALSE(Body(box)->IsSleeping());
    Steps(50);  // 1.5 s from the drop
    EXPECT_TRUE(Body(box)->IsSleeping());
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);
    Steps(100);
    EXPECT_TRUE(Body(box)->IsSleeping());
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);
}

TEST_F(SleepTest, AStackSleepsWholeWhereItStands) {
    Road();
    std::vector<GameObject*> stack;
    for (int i = 0; i < 3; ++i) stack.push_back(Box("crate", {0, 0.52f + 1.02f * i, 0}, {1, 1, 1}, 1.0f));
    Steps(100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Body(stack[i])->IsSleeping()) << i;
        EXPECT_NEAR(0.5f + i, stack[i]->transform()->position().y, 0.02f) << i;
    }
}

TEST_F(SleepTest, ABoxPushedStaysAwakeUntilItHasRestedAgain) {
    Road();
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    Steps(50);
    ASSERT_TRUE(Body(box)->IsSleeping());
    // Too gentle to lift its energy over the sleeping one: 1 N against 5.9 N of friction.
    for (int i = 0; i < 50; ++i) {
        Body(box)->AddForce({1, 0, 0});
        Steps(1);
        ASSERT_FALSE(Body(box)->IsSleeping()) << "step " << i;
    }
    // As after any push, it sleeps again once it has been at rest for 0.4 s.
    Steps(15);
    EXPECT_FALSE(Body(box)->IsSleeping());
    Steps(10);
    EXPECT_TRUE(Body(box)->IsSleeping());
}

TEST_F(SleepTest, ASleepingBoxIsWokenWhenHit) {
    // By a thrown box, and by a kinematic paddle moved by its transform: its bounds follow each move.
    for (bool kinematic : {false, true}) {
        Runtime::Reset();
        Road();
        GameObject* target = Box("target", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        GameObject* hitter = Box("hitter", {-5, 0.5f, 0}, {1, 1, 1}, 1.0f);
        Body(hitter)->SetIsKinematic(true);
        Steps(50);
        ASSERT_TRUE(Body(target)->IsSleeping());
        if (kinematic) {
            for (int i = 0; i < 40; ++i) {
                hitter->transform()->SetPosition({-5.0f + 0.2f * i, 0.5f, 0});
                Steps(1);
            }
        } else {
            Body(hitter)->SetIsKinematic(false);
            Body(hitter)->SetVelocity({10, 0, 0});
            Steps(40);
        }
        EXPECT_GT(target->transform()->position().x, 1.0f) << (kinematic ? "kinematic" : "thrown");
    }
}

TEST_F(SleepTest, ABodyFallenFarBelowTheLevelStopsWhileTheOthersGoOn) {
    Ground();
    GameObject* lost = Box("lost", {30, 0, 0}, {1, 1, 1}, 1.0f);  // beside the ground
    GameObject* later = Box("later", {-30, 200, 0}, {1, 1, 1}, 1.0f);
    GameObject* resting = Box("resting", {0, 3, 0}, {1, 1, 1}, 1.0f);
    Steps(200);  // 4 s: 78 m of free fall
    Rigidbody* rb = Body(lost);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(Vector3::zero(), rb->velocity());
    const float stopped = lost->transform()->position().y;
    EXPECT_LT(stopped, kLine);
    EXPECT_GT(stopped, kLine - 2.0f);  // stopped at the step it crossed, at 32 m/s
    EXPECT_LT(Body(later)->velocity().y, -30.0f);
    EXPECT_NEAR(0.5f, resting->transform()->position().y, 0.02f);
    // A trap goes on pushing its boulder along its path: the boulder stays where it stopped.
    for (int i = 0; i < 50; ++i) {
        rb->AddForce({0, 0, 5}, ForceMode::Impulse);
        Steps(1);
    }
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(stopped, lost->transform()->position().y);
    EXPECT_LT(later->transform()->position().y, 200.0f - 100.0f);

    // Put back on the level, as a reset does: simulated again.
    lost->transform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(100);
    EXPECT_NEAR(1.5f, lost->transform()->position().y, 0.05f);  // on the resting box
}

TEST_F(SleepTest, JoinedBodiesStopOnlyWhenAllOfThemHaveFallen) {
    Ground();
    GameObject* upper = Box("upper", {30, 0, 0}, {1, 1, 1}, 1.0f);
    GameObject* lower = Box("lower", {30, -40, 0}, {1, 1, 1}, 1.0f);
    upper->AddComponent<FixedJoint>()->connectedBody = Body(lower);
    Steps(100);  // lower is below the line from 1.5 s on, upper not before 3.2 s
    EXPECT_LT(lower->transform()->position().y, kLine);
    EXPECT_FALSE(Body(lower)->IsSleeping());
    EXPECT_LT(Body(lower)->velocity().y, -15.0f);  // falling with upper, not held back
    Steps(100);
    EXPECT_TRUE(Body(lower)->IsSleeping());
    EXPECT_TRUE(Body(upper)->IsSleeping());
    EXPECT_NEAR(40.0f, upper->transform()->position().y - lower->transform()->position().y, 0.05f);
}

TEST_F(SleepTest, TheLevelReachesDownToItsLowestTriggerAndWithoutOneBodiesFallOn) {
    {
        Ground();
        GameObject* water = Box("water", {0, -100, 0}, {200, 10, 200});
        water->GetComponent<BoxCollider>()->isTrigger = true;
        GameObject* ball = Box("ball", {30, 0, 0}, {1, 1, 1}, 1.0f);
        auto* log = ball->AddComponent<ContactLog>();
        Steps(250);  // 5 s, 122 m
        EXPECT_EQ(1, log->Count("TriggerEnter"));
    }
    {
        Runtime::Reset();
        GameObject* alone = Box("alone", {0, 0, 0}, {1, 1, 1}, 1.0f);
        Steps(250);
        EXPECT_FALSE(Body(alone)->IsSleeping());
        EXPECT_LT(alone->transform()->position().y, -100.0f);
    }
}

}  // namespace
}  // namespace engine
