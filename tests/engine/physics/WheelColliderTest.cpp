#include <array>
#include <cmath>

#include "PhysicsFixture.h"

#include "engine/physics/WheelCollider.h"

namespace engine {
namespace {

constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kMass = 1200.0f;

// A 1200 kg car on four wheels, the wheel origins (tops of the suspension) level with the body's origin.
// Wheel order: front right, front left, rear right, rear left.
struct Car {
    GameObject* root;
    Rigidbody* body;
    std::array<WheelCollider*, 4> wheels;

    void SetMotor(float torque) {
        for (WheelCollider* w : wheels) w->motorTorque = torque;
    }
    void SetBrake(float torque) {
        for (WheelCollider* w : wheels) w->brakeTorque = torque;
    }
    int Grounded() const {
        int n = 0;
        for (WheelCollider* w : wheels) n += w->isGrounded();
        return n;
    }
    float Speed() const { return Vector3::Dot(body->velocity(), root->transform()->forward()); }
};

Car MakeCar(Vector3 position) {
    Car car;
    car.root = GameObject::Create("car");
    car.root->transform()->SetPosition(position);
    auto* shell = car.root->AddComponent<BoxCollider>();
    shell->center = {0, 0.3f, 0};
    shell->size = {1.6f, 0.5f, 3.6f};
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->mass = kMass;
    const Vector3 places[4] = {{0.8f, 0, 1.4f}, {-0.8f, 0, 1.4f}, {0.8f, 0, -1.4f}, {-0.8f, 0, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("wheel" + std::to_string(i), car.root->transform());
        w->transform()->SetLocalPosition(places[i]);
        car.wheels[i] = w->AddComponent<WheelCollider>();
        car.wheels[i]->radius = kRadius;
        car.wheels[i]->suspensionDistance = kTravel;
    }
    return car;
}

// (−(hit point in the wheel's frame).y − radius) / suspension distance: 1 extended, 0 compressed.
float Travel(const WheelCollider& w) {
    WheelHit hit;
    if (!w.GetGroundHit(hit)) return 1.0f;
    return (-w.transform()->InverseTransformPoint(hit.point).y - w.radius) / w.suspensionDistance;
}

using WheelColliderTest = PhysicsTest;

TEST_F(WheelColliderTest, TheFrictionCurveRisesToItsExtremumAndSettlesOnItsAsymptote) {
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    EXPECT_FLOAT_EQ(0.0f, curve.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(1.0f, curve.Evaluate(0.2f));   // half the extremum value, times stiffness 2
    EXPECT_FLOAT_EQ(2.0f, curve.Evaluate(-0.4f));  // by |slip|
    EXPECT_FLOAT_EQ(1.5f, curve.Evaluate(0.6f));   // halfway down
    EXPECT_FLOAT_EQ(1.0f, curve.Evaluate(0.8f));
    EXPECT_FLOAT_EQ(1.0f, curve.Evaluate(40.0f));
}

TEST_F(WheelColliderTest, SettlesAtTheSuspensionsRestLengthOnAMeshRoadWithEveryWheelGrounded) {
    Road();
    Car car = MakeCar({0, 1.2f, 0});
    Steps(40);  // dropped in
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        ASSERT_EQ(4, car.Grounded()) << "step " << i;
    }
    for (WheelCollider* w : car.wheels) {
        EXPECT_NEAR(0.5f, Travel(*w), 0.03f);  // the spring's targetPosition
        EXPECT_NEAR(kMass / 4.0f, w->sprungMass(), 1e-3f);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ("road", hit.collider->gameObject()->name);
        ExpectNear({0, 1, 0}, hit.normal, 1e-4f);
        EXPECT_NEAR(kMass / 4.0f * 9.81f, hit.force, 30.0f);  // each carries its share of the weight
        Vector3 centre;
        Quaternion rotation;
        w->GetWorldPose(centre, rotation);
        ExpectNear(hit.point + Vector3::up() * kRadius, centre, 1e-3f);
    }
    EXPECT_NEAR(kRadius + kTravel * 0.5f, car.root->transform()->position().y, 0.01f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
}

// A road along z, flat up to z = 0 and then rising at `slope`, the slope easing in over its first 20 m.
std::shared_ptr<Mesh> Rising(float slope) {
    auto mesh = std::make_shared<Mesh>();
    const auto height = [slope](float z) { return z < 0 ? 0.0f : z < 20 ? slope * z * z / 40 : slope * (z - 10); };
    int rows = 0;
    for (float z = -150; z <= 150; z += 1, ++rows) {
        mesh->vertices.push_back({-10, height(z), z});
        mesh->vertices.push_back({10, height(z), z});
    }
    for (int r = 0; r + 1 < rows; ++r)
        mesh->triangles.insert(mesh->triangles.end(), {2 * r, 2 * r + 2, 2 * r + 1, 2 * r + 1, 2 * r + 2, 2 * r + 3});
    return mesh;
}

TEST_F(WheelColliderTest, PressedHarderThanItsSpringsCarryTheCarStaysOnItsWheelsAtTheEndOfTheirTravel) {
    // A race vehicle's down force at speed is some ten times its weight more; an opponent's in a half pipe,
    // some 18 times, and it meets the pipe's mouth, whose floor rises under it at race speed. Past its travel
    // each suspension sits on its stop: the wheels keep the road and the shell stays off it. Without the stop
    // the car lay on its shell; with a stop that held only against the body's own speed, it sank by the
    // step's push and the road's rise each step until the shell struck the road and the rays started under it.
    struct Case {
        const char* name;
        float pressed;  // m/s² down, besides gravity
        float speed;    // m/s along z
        float slope;    // of the road from z = 0 on
    };
    for (const Case& c : {Case{"ten times its weight, at rest", 98.1f, 0, 0},
                          Case{"18 times its weight, at rest", 176.6f, 0, 0},
                          Case{"18 times its weight, at 250 km/h onto a rising road", 176.6f, 69.4f, 0.08f}}) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        GameObject::Create("road")->AddComponent<MeshCollider>()->sharedMesh = Rising(c.slope);
        Car car = MakeCar({0, 1.2f, -145});
        auto* log = car.root->AddComponent<ContactLog>();
        car.body->SetVelocity({0, 0, c.speed});
        Steps(40);  // dropped in, the wheels rolling along
        for (int i = 0; i < 200 && car.root->transform()->position().z < 120; ++i) {
            car.body->AddForce(Vector3::down() * c.pressed, ForceMode::Acceleration);
            Steps(1);
            ASSERT_EQ(4, car.Grounded()) << "step " << i;
            for (WheelCollider* w : car.wheels) {
                if (i >= 20 && c.speed == 0) {
                    ASSERT_LT(Travel(*w), 0.1f) << "on its stop, step " << i;
                }
                ASSERT_GT(Travel(*w), -0.5f) << "sunk past its stop, step " << i;
            }
        }
        EXPECT_EQ(0, log->Count("CollisionEnter")) << "the shell touched the road";
        if (c.speed == 0) {
            EXPECT_LT(std::fabs(car.body->velocity().y), 0.05f);
        }
    }
}

TEST_F(WheelColliderTest, MotorTorqueDrivesTheCarAsHardAsTheTorqueOrTheFrictionAllows) {
    Road();
    Car car = MakeCar({0, 0.55f, -80});
    Steps(300);
    ASSERT_TRUE(car.body->IsSleeping());  // settled; the torque has to wake it

    // Gentle: the wheels roll and the car takes the torque, a = 4 T / (r M).
    constexpr float kGentle = 300.0f;
    car.SetMotor(kGentle);
    Steps(100);
    const float gentle = 4.0f * kGentle / (kRadius * kMass) * 2.0f;
    EXPECT_NEAR(gentle, car.Speed(), gentle * 0.1f);
    const float rolling = car.wheels[0]->rpm() * 2.0f * Mathf::PI / 60.0f * kRadius;
    EXPECT_NEAR(car.Speed(), rolling, 0.2f);

    // Far more torque than the tyres can pass on: the wheels spin and friction caps the push, between the
    // asymptote (0.5 g) and the extremum (1 g) of the default forward curve.
    car.SetMotor(8611.0f);
    const float before = car.Speed();
    Steps(100);
    const float gained = car.Speed() - before;
    EXPECT_GT(gained, 0.45f * 9.81f * 2.0f);
    EXPECT_LT(gained, 1.0f * 9.81f * 2.0f);
    EXPECT_GT(car.wheels[2]->rpm() * 2.0f * Mathf::PI / 60.0f * kRadius, car.Speed() * 2.0f);
    WheelHit hit;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(hit));
    EXPECT_GT(hit.forwardSlip, 1.0f);
    EXPECT_EQ(4, car.Grounded());
}

TEST_F(WheelColliderTest, BrakeTorqueStopsTheCarAndHoldsIt) {
    Road();
    Car car = MakeCar({0, 0.55f, -80});
    Steps(50);
    car.body->SetVelocity({0, 0, 15});
    for (WheelCollider* w : car.wheels) w->motorTorque = 0.0f;
    car.SetBrake(20000.0f);
    int stoppedAfter = -1;
    for (int i = 0; i < 300 && stoppedAfter < 0; ++i) {
        Steps(1);
        ASSERT_EQ(4, car.Grounded());
        if (car.body->velocity().magnitude() < 0.02f) stoppedAfter = i;
    }
    // Locked wheels slide at about half of g: 15 m/s takes some 3 s.
    ASSERT_GE(stoppedAfter, 0);
    EXPECT_LT(stoppedAfter * dt(), 4.5f);
    EXPECT_GT(stoppedAfter * dt(), 1.5f);
    const Vector3 at = car.root->transform()->position();
    Steps(100);
    EXPECT_LT((car.root->transform()->position() - at).magnitude(), 0.01f);
    EXPECT_NEAR(0.0f, car.wheels[0]->rpm(), 1e-3f);
}

TEST_F(WheelColliderTest, WheelsSpinFreelyInTheAir) {
    Car car = MakeCar({0, 50, 0});
    car.body->useGravity = false;
    WheelCollider& w = *car.wheels[0];
    w.motorTorque = 100.0f;
    const float inertia = 0.5f * w.mass * kRadius * kRadius;
    float spin = 0.0f;
    for (int i = 0; i < 10; ++i) spin += dt() * (100.0f - w.wheelDampingRate * spin) / inertia;
    Steps(10);
    EXPECT_FALSE(w.isGrounded());
    EXPECT_NEAR(spin * 60.0f / (2.0f * Mathf::PI), w.rpm(), 0.05f);
    Vector3 centre;
    Quaternion rotation;
    w.GetWorldPose(centre, rotation);
    ExpectNear(w.transform()->position() - w.transform()->up() * kTravel, centre, 1e-4f);
    w.motorTorque = 0.0f;
    w.brakeTorque = 1000.0f;
    Steps(10);
    EXPECT_EQ(0.0f, w.rpm());
}

TEST_F(WheelColliderTest, TheRayIgnoresTheOwnBodyTriggersAndLayersTheMatrixExcludes) {
    constexpr int kWheelLayer = 10;
    constexpr int kGhostLayer = 11;
    Road();
    Car car = MakeCar({0, 0.55f, 0});
    // A plate of the car's own under the front right wheel's origin.
    GameObject* plate = GameObject::Create("plate", car.wheels[0]->transform());
    plate->transform()->SetLocalPosition({0, -0.2f, 0});
    plate->AddComponent<BoxCollider>()->size = {0.2f, 0.05f, 0.2f};
    // A trigger under the front left wheel and a box the wheels do not meet under the rear ones.
    Box("puddle", {-0.8f, 0.05f, 1.4f}, {1, 0.1f, 1})->GetComponent<BoxCollider>()->isTrigger = true;
    Box("ghost", {0, 0.05f, -1.4f}, {3, 0.1f, 1})->layer = kGhostLayer;
    for (WheelCollider* w : car.wheels) w->gameObject()->layer = kWheelLayer;
    Physics::IgnoreLayerCollision(kWheelLayer, kGhostLayer);
    Steps(100);
    for (WheelCollider* w : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ("road", hit.collider->gameObject()->name) << w->gameObject()->name;
        EXPECT_NEAR(0.5f, Travel(*w), 0.03f);
    }
}

// The wheels of one body look up what lies around them together; each still meets only what its own ray
// crosses, to its very end, by its own layer. The car is held rolled 20 degrees so the rays slant.
TEST_F(WheelColliderTest, EachWheelMeetsWhatItsOwnSlantedRayCrossesByItsOwnLayer) {
    constexpr int kGhostLayer = 11, kBlindWheelLayer = 12;
    Car car = MakeCar({0, 3, 0});
    car.root->transform()->SetRotation(Quaternion::Euler(0, 0, 20));
    car.body->SetIsKinematic(true);
    Physics::IgnoreLayerCollision(kBlindWheelLayer, kGhostLayer);
    // A 0.2 m block across the ray `depth` metres down from the wheel's origin (its face square to the ray).
    auto block = [&](const std::string& name, int wheel, float depth) {
        const Transform& t = *car.wheels[wheel]->transform();
        GameObject* go = Box(name, t.position() - t.up() * (depth + 0.1f), {0.2f, 0.2f, 0.2f});
        go->transform()->SetRotation(t.rotation());
        return go;
    };
    block("step", 0, 0.2f);
    block("puddle", 1, 0.1f)->GetComponent<BoxCollider>()->isTrigger = true;
    block("kerb", 1, 0.4f);
    block("tip", 2, 0.62f);  // the ray reaches 0.65 m
    block("ghost", 3, 0.3f)->layer = kGhostLayer;
    car.wheels[3]->gameObject()->layer = kBlindWheelLayer;
    Steps(1);
    const struct {
        const char* ground;
        float depth;
    } expected[] = {{"step", 0.2f}, {"kerb", 0.4f}, {"tip", 0.62f}, {nullptr, 0}};
    for (int i = 0; i < 4; ++i) {
        const WheelCollider& w = *car.wheels[i];
        WheelHit hit;
        ASSERT_EQ(expected[i].ground != nullptr, w.GetGroundHit(hit)) << i;
        if (!expected[i].ground) continue;
        EXPECT_EQ(expected[i].ground, hit.collider->gameObject()->name) << i;
        EXPECT_NEAR(expected[i].depth, Vector3::Dot(w.transform()->position() - hit.point, w.transform()->up()), 1e-3f) << i;
    }
}

TEST_F(WheelColliderTest, AKinematicBodysWheelsApplyNothing) {
    // A floating dynamic plank under the wheels: it takes the wheels' reaction only from a dynamic car.
    GameObject* plank = Box("plank", {0, 0, 0}, {4, 0.2f, 6}, 50.0f);
    Body(plank)->useGravity = false;
    Car car = MakeCar({0, 0.55f, 0});
    car.body->SetIsKinematic(true);
    Steps(10);
    EXPECT_EQ(4, car.Grounded());
    ExpectNear(Vector3::zero(), Body(plank)->velocity());
    car.body->SetIsKinematic(false);
    car.body->useGravity = false;
    Steps(1);
    EXPECT_LT(Body(plank)->velocity().y, -0.1f);
    EXPECT_GT(car.body->velocity().y, 0.1f);
}

TEST_F(WheelColliderTest, ALightBodyUnderTheWheelsIsPushedNoFasterThanTheWheelsComeOn) {
    // The wheels' force is worked out against ground that cannot move; a 5 kg plate under a 1.2 t car given
    // the whole of it flew off at a hundred metres a second and more.
    struct Case {
        const char* name;
        Vector3 velocity;  // the car's, when the plate first meets its wheels
        bool road;         // the plate lies on a road; else it floats free
    };
    for (const Case& c : {Case{"landing on a floating plate", {0, -8, 0}, false},
                          Case{"landing on a plate on the road", {0, -8, 0}, true},
                          Case{"driving onto a plate on the road", {0, 0, 30}, true}}) {
        SCOPED_TRACE(c.name);
        Runtime::Reset();
        if (c.road) Road();
        GameObject* plate = Box("plate", {0, 0.03f, 0}, {2.4f, 0.06f, 3.6f}, 5.0f);
        Body(plate)->useGravity = c.road;
        const Vector3 start = c.velocity.z > 0 ? Vector3(0, 0.55f, -3) : Vector3(0, 0.8f, 0);
        Car car = MakeCar(start - c.velocity * dt());
        car.body->useGravity = c.road;
        car.body->SetVelocity(c.velocity);
        float fastest = 0.0f;
        bool met = false;
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            fastest = Mathf::Max(fastest, Body(plate)->velocity().magnitude());
            for (WheelCollider* w : car.wheels) {
                WheelHit hit;
                met |= w->GetGroundHit(hit) && hit.collider->gameObject() == plate;
            }
        }
        EXPECT_TRUE(met) << "the wheels never met the plate";
        EXPECT_LT(fastest, c.velocity.magnitude() + 1.0f);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(WheelColliderTest, AnInstantiatedTemplateDrivesOnItsOwnBulletObjects) {
    Road();
    GameObject* original = MakeCar({0, 0.55f, 0}).root;
    original->SetActive(false);
    GameObject* copy = Object::Instantiate(*original);
    copy->transform()->SetPosition({10, 0.55f, 0});
    copy->SetActive(true);
    Steps(100);
    auto wheels = copy->GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(4u, wheels.size());
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_EQ(copy->GetComponent<Rigidbody>(), w->attachedRigidbody());
    }
    EXPECT_NEAR(kRadius + kTravel * 0.5f, copy->transform()->position().y, 0.01f);
    EXPECT_NE(original->GetComponent<Rigidbody>(), copy->GetComponent<Rigidbody>());
    EXPECT_EQ(Vector3(0, 0.55f, 0), original->transform()->position());
}

}  // namespace
}  // namespace engine
