/*
 * Builds one or two boxes per test, acts on a body through forces, velocity writes, constraints or
 * transform writes, runs a counted number of fixed steps and compares the state with values worked
 * out by hand. Forces wait in a queue until the next step, while velocity writes show at once, so
 * the order of call, step and check matters throughout. Gravity is switched off where it would
 * blur the expected number.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace engine {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxFallsAndComesToRest) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1}, 2.0f);
    // Half a second: the underside starts 2.5 m above the ground and needs about 0.7 s to land, so
    // the box is still in the air, at roughly -4.9 m/s.
    Steps(25);
    EXPECT_LT(Body(box)->velocity().y, -3.0f);  // falling freely at first
    Steps(175);
    // The ground's top is at y = 0, so a resting unit box has its centre at half its height.
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);
    EXPECT_LT(Body(box)->velocity().magnitude(), 0.01f);
    Steps(150);
    EXPECT_TRUE(Body(box)->IsSleeping());
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);
}

// Mass 2, no gravity, from rest, one step of 0.02 s with 10 in each mode.
struct ModeCase {
    ForceMode mode;
    float velocity;  // after the step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, MovesAKnownBodyByTheKnownAmountInOneStep) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 2.0f);
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    Steps(1);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_EQ(Vector3::zero(), rb->velocity());  // queued, not applied
    Steps(1);
    EXPECT_NEAR(GetParam().velocity, rb->velocity().x, 1e-4f);
    // The position advances with the velocity already updated in the same step: for Impulse, 5 m/s
    // over 0.02 s gives 0.1 m.
    EXPECT_NEAR(GetParam().velocity * dt(), go->transform()->position().x, 1e-5f);
    Steps(1);  // the queue is spent: no further change
    EXPECT_NEAR(GetParam().velocity, rb->velocity().x, 1e-4f);
}

// Force and Impulse are divided by the mass of 2, Force and Acceleration are scaled by the step:
// 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, RelativeForcesAndTorquesFollowTheBodyAxes) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward is world +x
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    // Without this, drag would scale down the 2 rad/s expected after the step.
    rb->angularDrag = 0.0f;
    rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
    rb->AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
    Steps(1);
    ExpectNear({3, 0, 0}, rb->velocity());
    ExpectNear({2, 0, 0}, rb->angularVelocity());
}

TEST_F(RigidbodyTest, SettingTheVelocityKeepsWhatIsQueued) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 2.0f);
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    // Replaces only the current velocity. The queued impulse of 4 on mass 2 still adds 2 m/s along
    // z in the next step.
    rb->SetVelocity({1, 0, 0});
    EXPECT_EQ(Vector3(1, 0, 0), rb->velocity());
    Steps(1);
    ExpectNear({1, 0, 2}, rb->velocity());
}

TEST_F(RigidbodyTest, DragScalesTheVelocityAfterTheStepsForces) {
    // v' = (v + g dt) * max(0, 1 - dt * drag), as the flight forecast computes it.
    for (float drag : {0.0f, 5.0f, 50.0f, 80.0f}) {
        // Each drag value needs an empty scene, or the box of the previous pass would be in the
        // way at the origin.
        Runtime::Reset();
        Rigidbody* rb = Body(Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f));
        rb->drag = drag;
        rb->SetVelocity({10, 0, 0});
        Steps(1);
        // Drag 5 keeps 0.9 of the velocity, so 10 becomes 9. Drag 50 stops the body, and 80 would
        // give -0.6 and reverse the motion without the clamp at zero.
        const float keep = std::max(0.0f, 1.0f - dt() * drag);
        ExpectNear(Vector3(10, -9.81f * dt(), 0) * keep, rb->velocity(), 1e-4f);
    }
}

TEST_F(RigidbodyTest, GoingKinematicZeroesTheMotionEvenWhenSwitchedStraightBack) {
    GameObject* go = Box("box", {0, 10, 0}, {1, 1, 1}, 1.0f);
    Rigidbody* rb = Body(go);
    rb->SetVelocity({5, 0, 0});
    rb->SetAngularVelocity({0, 1, 0});
    rb->AddForce({0, 0, 100}, ForceMode::Impulse);
    rb->SetIsKinematic(true);
    rb->SetIsKinematic(false);
    EXPECT_EQ(Vector3::zero(), rb->velocity());
    EXPECT_EQ(Vector3::zero(), rb->angularVelocity());
    Steps(1);
    // Only one step of gravity shows: the impulse queued before the switch was dropped too, or z
    // would be 100.
    ExpectNear({0, -9.81f * dt(), 0}, rb->velocity());

    rb->SetIsKinematic(true);
    Steps(10);
    ExpectNear(Vector3::zero(), rb->velocity());
    const float height = go->transform()->position().y;
    Steps(10);
    EXPECT_EQ(height, go->transform()->position().y);
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsAndKeepsTheVelocity) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    go->transform()->SetPosition({100, 50, 0});
    Steps(1);
    // One step of travel at 1 m/s from the new place, x = 100.02. The jump itself does not count
    // as motion and adds no velocity.
    ExpectNear({100 + dt(), 50, 0}, go->transform()->position());
    ExpectNear({1, 0, 0}, rb->velocity());
}

TEST_F(RigidbodyTest, RotationFreezesActAboutTheBodysOwnAxes) {
    GameObject* go = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // the body's z is world x
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeRotationZ;
    rb->AddTorque({5, 0, 0}, ForceMode::Impulse);  // about the body's z: frozen
    Steps(1);
    EXPECT_LT(rb->angularVelocity().magnitude(), 1e-5f);
    rb->AddTorque({0, 0, 5}, ForceMode::Impulse);  // about the body's x: free
    Steps(1);
    // A unit cube of mass 1 has inertia 1/6, so an impulse of 5 asks for 30 rad/s, which the
    // default cap limits. The bound of 1 only shows that the axis is free.
    EXPECT_GT(std::fabs(rb->angularVelocity().z), 1.0f);
    EXPECT_LT(std::fabs(rb->angularVelocity().x), 1e-5f);
}

// Spinning about its free axes, a body frozen about its own z keeps its speed and never turns about z: the
// frozen axis has no inertia, which the solver's gyroscopic term must not divide by.
TEST_F(RigidbodyTest, ABodyFrozenAboutOneAxisSpinsAboutTheOthersWithoutGainingSpeed) {
    // The unequal sides give a different inertia about each axis; for a cube the gyroscopic term
    // would vanish and the test would prove nothing.
    GameObject* go = Box("box", {0, 0, 0}, {1.6f, 0.5f, 3.6f}, 4000.0f);
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeRotationZ;
    Steps(1);
    rb->SetAngularVelocity({1.5f, 2, 0});
    const float speed = rb->angularVelocity().magnitude();
    for (int step = 0; step < 100; ++step) {
        Steps(1);
        // The angular velocity is in world axes, but the freeze holds in the body's, which turn
        // with it.
        const Vector3 local = go->transform()->InverseTransformDirection(rb->angularVelocity());
        ASSERT_LT(std::fabs(local.z), 1e-4f) << "step " << step;
        ASSERT_LT(rb->angularVelocity().magnitude(), speed * 1.05f) << "step " << step;
    }
}

TEST_F(RigidbodyTest, PositionFreezesAndTheAngularSpeedCap) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* go = Box("box", {0, 2, 0}, {1, 1, 1}, 1.0f);
    Rigidbody* rb = Body(go);
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    rb->angularDrag = 0.0f;
    rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    Steps(20);
    EXPECT_NEAR(2.0f, go->transform()->position().y, 1e-4f);
    EXPECT_NEAR(7.0f, rb->angularVelocity().magnitude(), 1e-3f);  // the default cap
    // Raising the cap does not speed the body up by itself, so a second torque has to push it to
    // the new limit.
    rb->maxAngularVelocity = 20.0f;
    rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(20.0f, rb->angularVelocity().magnitude(), 1e-3f);
}

TEST_F(RigidbodyTest, ForceAtAPositionAlsoTurnsTheBody) {
    Rigidbody* rb = Body(Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f));
    rb->useGravity = false;
    rb->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);  // pushes the +x side forward
    Steps(1);
    ExpectNear({0, 0, 1}, rb->velocity());
    // The torque is the offset crossed with the force, (0, -1, 0); over an inertia of 1/6 that is
    // about -6 rad/s, still under the default cap.
    EXPECT_LT(rb->angularVelocity().y, -1.0f);  // +x swings toward +z: a turn to the left about y
}

TEST_F(RigidbodyTest, ForcesAndVelocityWritesWakeASleepingBody) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* rb = Body(Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f));
    Steps(150);
    ASSERT_TRUE(rb->IsSleeping());
    // Waking happens in the call itself, so no step runs before the check.
    rb->AddForce({0, 0, 1});
    EXPECT_FALSE(rb->IsSleeping());
    rb->Sleep();
    rb->SetVelocity({0, 0, 1});
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(RigidbodyTest, CentreOfMassFromTheCollidersUntilSet) {
    GameObject* go = GameObject::Create("body");
    go->transform()->SetPosition({10, 0, 0});
    auto* front = go->AddComponent<BoxCollider>();
    front->center = {0, 0, 2};
    auto* back = go->AddComponent<BoxCollider>();
    back->center = {0, 0, -1};
    back->size = {2, 1, 1};  // twice the volume of the front one
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    Steps(1);
    // Weighted by volume: (1 * 2 + 2 * -1) / 3 = 0 along z.
    ExpectNear({0, 0, 0}, rb->centerOfMass());
    rb->SetCenterOfMass({0, -0.5f, 1});
    Steps(1);
    ExpectNear({0, -0.5f, 1}, rb->centerOfMass());
    // The centre of mass is set in the body's own space, so the world value adds the position, x =
    // 10.
    ExpectNear({10, -0.5f, 1}, rb->worldCenterOfMass());
    // A push through the centre of mass does not turn the body.
    rb->AddForceAtPosition({1, 0, 0}, rb->worldCenterOfMass(), ForceMode::Impulse);
    Steps(1);
    EXPECT_LT(rb->angularVelocity().magnitude(), 1e-5f);
    ExpectNear({10 + dt() * 1.0f, 0, 0}, go->transform()->position(), 1e-4f);
}

}  // namespace
}  // namespace engine
