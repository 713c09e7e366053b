/*
 * Checks that a fixed joint keeps a body's pose relative to another body, or to the world when
 * none is connected, that changed settings reach a joint already holding, and that too much force
 * or torque removes it. Each test builds boxes, joins them, runs physics steps and then reads
 * transforms, components or a contact log.
 */
#include "PhysicsFixture.h"

#include "engine/physics/FixedJoint.h"

namespace engine {
namespace {

using FixedJointTest = PhysicsTest;

TEST_F(FixedJointTest, HoldsTwoBodiesInTheirRelativePose) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* lower = Box("lower", {0, 3, 0}, {1, 1, 1}, 1.0f);
    GameObject* upper = Box("upper", {0.5f, 4.2f, 0}, {1, 1, 1}, 1.0f);  // overhangs: would topple alone
    upper->AddComponent<FixedJoint>()->connectedBody = Body(lower);
    Steps(200);
    // Only the length of the offset is compared, sqrt(0.5² + 1.2²) = 1.3 m, so the pair may turn
    // as one without failing. The boxes start 0.2 m apart, which leaves the joint alone to carry
    // the upper one.
    const Vector3 offset = upper->transform()->position() - lower->transform()->position();
    EXPECT_NEAR(Vector3(0.5f, 1.2f, 0).magnitude(), offset.magnitude(), 0.02f);
    EXPECT_LT(Body(upper)->velocity().magnitude(), 0.05f);
}

TEST_F(FixedJointTest, WithoutAConnectedBodyItHoldsTheBodyInTheWorld) {
    GameObject* lamp = Box("lamp", {0, 5, 0}, {1, 1, 1}, 10.0f);
    lamp->AddComponent<FixedJoint>();
    Steps(100);
    // Free fall over 100 steps of 0.02 s would take the lamp almost 20 m down.
    EXPECT_NEAR(5.0f, lamp->transform()->position().y, 0.01f);
}

// A joint already holding is looked at again only when what it was built from changed.
TEST_F(FixedJointTest, AHoldingJointTakesANewConnectedBodyOrCollisionSettingAtTheNextStep) {
    {
        GameObject* upper = Box("upper", {0, 5, 0}, {1, 1, 1}, 1.0f);
        GameObject* lower = Box("lower", {0, 3, 0}, {1, 1, 1}, 1.0f);
        auto* joint = upper->AddComponent<FixedJoint>();
        joint->connectedBody = Body(lower);
        Steps(10);  // falling together
        const float held = upper->transform()->position().y;
        EXPECT_LT(held, 4.9f);
        joint->connectedBody = nullptr;  // now held in the world, where it is
        Steps(30);
        EXPECT_NEAR(held, upper->transform()->position().y, 0.02f);
        // It hung 2 m below and was already falling at about 2 m/s, so 0.6 s more opens the gap to
        // nearly 5 m.
        EXPECT_LT(lower->transform()->position().y, held - 3.0f);
    }
    {
        Runtime::Reset();
        GameObject* a = Box("a", {0, 5, 0}, {1, 1, 1}, 1.0f);
        GameObject* b = Box("b", {0, 5.5f, 0}, {1, 1, 1}, 1.0f);  // overlapping a
        auto* log = a->AddComponent<ContactLog>();
        b->AddComponent<FixedJoint>()->connectedBody = Body(a);
        Steps(5);
        EXPECT_EQ(0, log->Count("CollisionEnter"));
        b->GetComponent<FixedJoint>()->enableCollision = true;
        Steps(5);
        // The boxes overlapped by half a metre all along, so this enter comes from the setting and
        // not from a new approach.
        EXPECT_EQ(1, log->Count("CollisionEnter"));
    }
}

TEST_F(FixedJointTest, BreaksWhenItsForceOrTorqueIsExceeded) {
    struct Case {
        float breakForce, breakTorque;
        bool breaks;
    };
    // 10 kg hanging on about 98 N; its mass a metre out from the anchor (the sign's origin) makes about
    // 98 N·m of torque.
    for (const Case c : {Case{200, Physics::Infinity, false}, Case{50, Physics::Infinity, true},
                         Case{Physics::Infinity, 50, true}, Case{Physics::Infinity, 200, false}}) {
        Runtime::Reset();
        GameObject* anchor = Box("anchor", {0, 5, 0}, {1, 1, 1}, 1.0f);
        Body(anchor)->SetIsKinematic(true);
        GameObject* sign = Box("sign", {0.5f, 5, 0}, {1, 1, 1}, 10.0f);
        sign->GetComponent<BoxCollider>()->center = {1, 0, 0};
        auto* joint = sign->AddComponent<FixedJoint>();
        joint->connectedBody = Body(anchor);
        joint->breakForce = c.breakForce;
        joint->breakTorque = c.breakTorque;
        Steps(30);
        EXPECT_EQ(c.breaks, sign->GetComponent<FixedJoint>() == nullptr) << c.breakForce << " " << c.breakTorque;
        // Free fall for 0.6 s is about 1.8 m, so a broken sign ends near 3.2 and a held one near
        // 5.
        EXPECT_EQ(c.breaks, sign->transform()->position().y < 4.0f);
    }
}

}  // namespace
}  // namespace engine
