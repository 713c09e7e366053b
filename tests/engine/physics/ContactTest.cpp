#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

namespace engine {
namespace {

using ContactTest = PhysicsTest;

// A trigger box on a static object and a body driven through it at 5 m/s without gravity.
struct TriggerScene {
    GameObject* gate;
    GameObject* car;
    ContactLog* gateLog;
    ContactLog* carLog;
};

// A box body 3 m before the gate, on its way through it.
GameObject* CarBeforeTheGate() {
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({-3, 0, 0});
    car->AddComponent<BoxCollider>();
    Rigidbody* rb = car->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({5, 0, 0});
    return car;
}

TriggerScene MakeTriggerScene() {
    GameObject* gate = GameObject::Create("gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* car = CarBeforeTheGate();
    return {gate, car, gate->AddComponent<ContactLog>(), car->AddComponent<ContactLog>()};
}

TEST_F(ContactTest, TriggersReportEnterOnceAndExitOnce) {
    TriggerScene s = MakeTriggerScene();
    Steps(100);  // 10 m: in and out again
    for (ContactLog* log : {s.gateLog, s.carLog}) {
        EXPECT_EQ(1, log->Count("TriggerEnter"));
        EXPECT_EQ(1, log->Count("TriggerExit"));
        EXPECT_GT(log->Count("TriggerStay"), 5);
        EXPECT_EQ(0, log->Count("CollisionEnter"));
        // Enter, then only stays, then the exit.
        ASSERT_FALSE(log->entries.empty());
        EXPECT_EQ("TriggerEnter", log->entries.front().kind);
        EXPECT_EQ("TriggerExit", log->entries.back().kind);
    }
    EXPECT_EQ("car", s.gateLog->entries.front().other);
    EXPECT_EQ("gate", s.carLog->entries.front().other);
    // The trigger does not stop the body.
    EXPECT_NEAR(5.0f, Body(s.car)->velocity().x, 1e-4f);
}

// Forty cars side by side through one wide gate, each a little behind the one before, come to touch it at
// once, more pairs than a step's first table of pairs holds: each pair still enters once, stays, and exits once.
TEST_F(ContactTest, ManyPairsTouchingAtOnceEachEnterAndExitOnce) {
    GameObject* gate = GameObject::Create("gate");
    auto* wide = gate->AddComponent<BoxCollider>();
    wide->size = {1, 1, 100};
    wide->isTrigger = true;
    ContactLog* gateLog = gate->AddComponent<ContactLog>();
    std::vector<ContactLog*> carLogs;
    for (int i = 0; i < 40; ++i) {
        const float place = static_cast<float>(i);
        GameObject* car = CarBeforeTheGate();
        car->transform()->SetPosition({-3.0f - 0.04f * place, 0, -40.0f + 2.0f * place});
        carLogs.push_back(car->AddComponent<ContactLog>());
    }
    Steps(100);
    EXPECT_EQ(40, gateLog->Count("TriggerEnter"));
    EXPECT_EQ(40, gateLog->Count("TriggerExit"));
    for (ContactLog* log : carLogs) {
        EXPECT_EQ(1, log->Count("TriggerEnter"));
        EXPECT_EQ(1, log->Count("TriggerExit"));
        EXPECT_GT(log->Count("TriggerStay"), 5);
        ASSERT_FALSE(log->entries.empty());
        EXPECT_EQ("TriggerEnter", log->entries.front().kind);
        EXPECT_EQ("TriggerExit", log->entries.back().kind);
    }
}

// Only the types that override a hook are called; one inherited from a base between the type and Component
// counts as overridden.
TEST_F(ContactTest, AHookInheritedFromABaseReachesTheComponent) {
    struct Inherited : ContactLog {};
    struct EnterOnly : Component {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    TriggerScene s = MakeTriggerScene();
    auto* inherited = s.car->AddComponent<Inherited>();
    auto* enterOnly = s.car->AddComponent<EnterOnly>();
    Steps(100);
    EXPECT_EQ(1, inherited->Count("TriggerEnter"));
    EXPECT_EQ(s.carLog->Count("TriggerStay"), inherited->Count("TriggerStay"));
    EXPECT_EQ(1, inherited->Count("TriggerExit"));
    EXPECT_EQ(1, enterOnly->enters);
}

// The car hears nothing until, some steps into the gate, the gate's hook gives it a log: from then on the log
// hears the car's stays and its exit.
TEST_F(ContactTest, AHookAddedWhileTouchingIsHeardFromTheNextEvent) {
    struct GivesALog : Component {
        int stays = 0;
        void OnTriggerStay(Collider& other) override {
            if (++stays == 3) other.attachedRigidbody()->gameObject()->AddComponent<ContactLog>();
        }
    };
    GameObject* gate = GameObject::Create("gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    auto* giver = gate->AddComponent<GivesALog>();
    GameObject* car = CarBeforeTheGate();
    Steps(100);
    ASSERT_GT(giver->stays, 5);
    const ContactLog* log = car->GetComponent<ContactLog>();
    ASSERT_NE(nullptr, log);
    EXPECT_EQ(0, log->Count("TriggerEnter"));
    EXPECT_GE(log->Count("TriggerStay"), giver->stays - 3);
    EXPECT_EQ(1, log->Count("TriggerExit"));
}

TEST_F(ContactTest, CallbacksReachTheBodysObjectForAChildCollider) {
    GameObject* gate = GameObject::Create("gate");
    gate->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({-3, 0, 0});
    Rigidbody* rb = car->AddComponent<Rigidbody>();
    rb->useGravity = false;
    GameObject* hitBox = GameObject::Create("hit_box", car->transform());
    hitBox->AddComponent<CapsuleCollider>();
    ContactLog* carLog = car->AddComponent<ContactLog>();
    ContactLog* childLog = hitBox->AddComponent<ContactLog>();
    rb->SetVelocity({5, 0, 0});
    Steps(30);
    EXPECT_EQ(1, carLog->Count("TriggerEnter"));
    EXPECT_EQ(1, childLog->Count("TriggerEnter"));
    EXPECT_EQ(hitBox->GetComponent<Collider>()->attachedRigidbody(), rb);
}

TEST_F(ContactTest, TriggerAgainstTriggerAndMovingTriggersWithoutABody) {
    // A kinematic body whose only collider is a trigger, and a body-less trigger moved by its transform.
    GameObject* carBox = GameObject::Create("car_box");
    carBox->AddComponent<BoxCollider>()->isTrigger = true;
    carBox->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ContactLog* carLog = carBox->AddComponent<ContactLog>();
    GameObject* zone = GameObject::Create("road_box");
    zone->transform()->SetPosition({10, 0, 0});
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    ContactLog* zoneLog = zone->AddComponent<ContactLog>();
    // A static solid collider never meets the body-less trigger.
    Box("wall", {10, 0, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_TRUE(zoneLog->entries.empty());
    for (int i = 0; i < 20; ++i) {
        zone->transform()->SetPosition({10.0f - i, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(1, zoneLog->Count("TriggerEnter"));
    EXPECT_EQ(1, zoneLog->Count("TriggerExit"));
    EXPECT_EQ(1, carLog->Count("TriggerEnter"));
    for (const auto& e : zoneLog->entries) EXPECT_EQ("car_box", e.other);
}

TEST_F(ContactTest, DisablingAColliderRaisesNoExitAndEnablingItInsideEntersAgain) {
    TriggerScene s = MakeTriggerScene();
    Steps(30);  // right in the middle
    ASSERT_EQ(1, s.gateLog->Count("TriggerEnter"));
    Body(s.car)->SetVelocity(Vector3::zero());
    s.car->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(5);
    EXPECT_EQ(0, s.gateLog->Count("TriggerExit"));
    s.car->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(2, s.gateLog->Count("TriggerEnter"));
    EXPECT_EQ(0, s.gateLog->Count("TriggerExit"));
}

TEST_F(ContactTest, TheTriggerFlagSwitchesAtRunTime) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* box = Box("box", {0, 1, 0}, {1, 1, 1}, 1.0f);
    box->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(50);
    EXPECT_LT(box->transform()->position().y, -1.0f);  // fell through
    box->transform()->SetPosition({0, 1, 0});
    Body(box)->SetVelocity(Vector3::zero());
    box->GetComponent<BoxCollider>()->isTrigger = false;
    Steps(100);
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);  // stands on the floor
}

TEST_F(ContactTest, CollisionEnterReportsContactsRelativeVelocityAndTheImpulseOnTheReceiver) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    ContactLog* floorLog = floor->AddComponent<ContactLog>();
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 0.6f, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    rb->mass = 3.0f;
    rb->useGravity = false;
    rb->SetVelocity({0, -8, 0});
    ContactLog* ballLog = ball->AddComponent<ContactLog>();
    Steps(3);
    const ContactLog::Entry* hit = ballLog->First("CollisionEnter");
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ("floor", hit->other);
    const Collision& c = hit->collision;
    ASSERT_GT(c.contactCount(), 0);
    ExpectNear({0, 1, 0}, c.GetContact(0).normal, 1e-3f);     // out of the floor, toward the ball
    EXPECT_NEAR(8.0f, c.relativeVelocity.magnitude(), 0.05f);  // as they met, before the solve
    EXPECT_NEAR(3.0f * 8.0f, c.impulse.y, 1.0f);               // stopping 3 kg at 8 m/s, pushing up
    EXPECT_EQ(nullptr, c.rigidbody);
    EXPECT_EQ(floor, c.gameObject());
    // The floor sees the same contact from its side.
    const ContactLog::Entry* seen = floorLog->First("CollisionEnter");
    ASSERT_NE(nullptr, seen);
    EXPECT_EQ(rb, seen->collision.rigidbody);
    EXPECT_EQ(ball, seen->collision.gameObject());
    EXPECT_NEAR(-c.impulse.y, seen->collision.impulse.y, 1e-3f);
    ExpectNear({0, -1, 0}, seen->collision.GetContact(0).normal, 1e-3f);
    // Resting on the floor: stays, no second enter.
    rb->useGravity = true;
    Steps(20);
    EXPECT_EQ(1, ballLog->Count("CollisionEnter"));
    EXPECT_GT(ballLog->Count("CollisionStay"), 10);
    // Lifted away: one exit.
    ball->transform()->SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(1, ballLog->Count("CollisionExit"));
}

TEST_F(ContactTest, TheLayerMatrixExcludesContactsAndTriggers) {
    constexpr int kCars = 8;
    constexpr int kGhosts = 9;
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->layer = kCars;
    GameObject* gate = Box("gate", {0, 2, 0}, {3, 1, 3});
    gate->GetComponent<BoxCollider>()->isTrigger = true;
    gate->layer = kCars;
    ContactLog* gateLog = gate->AddComponent<ContactLog>();
    GameObject* box = Box("box", {0, 4, 0}, {1, 1, 1}, 1.0f);
    box->layer = kGhosts;
    Physics::IgnoreLayerCollision(kCars, kGhosts);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kGhosts, kCars));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kCars, kCars));
    Steps(60);
    EXPECT_LT(box->transform()->position().y, -1.0f);  // through the floor
    EXPECT_TRUE(gateLog->entries.empty());

    // Moving the box to a layer that meets them takes effect at once.
    box->transform()->SetPosition({0, 4, 0});
    Body(box)->SetVelocity(Vector3::zero());
    box->layer = 0;
    Steps(100);
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);
    EXPECT_EQ(1, gateLog->Count("TriggerEnter"));
    EXPECT_EQ(1, gateLog->Count("TriggerExit"));

    // And switching the pair back on in the matrix too.
    box->layer = kGhosts;
    Physics::IgnoreLayerCollision(kCars, kGhosts, false);
    box->transform()->SetPosition({0, 4, 0});
    Steps(100);
    EXPECT_NEAR(0.5f, box->transform()->position().y, 0.02f);
}

TEST_F(ContactTest, ExceptionsInCallbacksAreLoggedAndTheOthersStillRun) {
    struct Throwing : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    TriggerScene s = MakeTriggerScene();
    s.gate->AddComponent<Throwing>();
    Steps(30);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(1, s.carLog->Count("TriggerEnter"));
}

}  // namespace
}  // namespace engine
