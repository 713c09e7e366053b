// One physics step with range(0) four-wheeled cars (six in a race) on a 5 km triangle-mesh road: our layer
// (components, wheel colliders, queued forces, write-back, contact callbacks) against a bare Bullet world
// stepping the same bodies with the same wheel rays and spring forces, and the Bullet settings our layer
// uses. The ratio of the two is the layer's cost; both sides' cars coast along the road on all four wheels
// (driven, ours left the road within four seconds and fell with their rays hitting nothing, which made them
// cheaper than the bare ones). Also: a flight forecast's 300 ray casts over a level of static boxes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/bullet/BackendObjects.h"

namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;
constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4500.0f;
constexpr float kSleepThreshold = 0.05f;  // m/s and rad/s
constexpr int kRestartEvery = 250;  // steps, so the cars stay on the road however long the run
const Vector3 kShellCenter{0, 0.3f, 0};
const Vector3 kShellSize{1.6f, 0.5f, 3.6f};
const std::array<Vector3, 4> kWheels{{{0.8f, 0, 1.4f}, {-0.8f, 0, 1.4f}, {0.8f, 0, -1.4f}, {-0.8f, 0, -1.4f}}};

// 5 km along z, 12 m wide, a vertex row every 2 m, with gentle bends and hills.
std::shared_ptr<engine::Mesh> RoadMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    constexpr int kRows = 2501;
    constexpr int kColumns = 7;
    for (int i = 0; i < kRows; ++i) {
        const float z = i * 2.0f;
        const float bend = 20.0f * std::sin(z / 300.0f);
        const float hill = 6.0f * std::sin(z / 450.0f);
        for (int j = 0; j < kColumns; ++j) mesh->vertices.push_back({bend + (j - 3) * 2.0f, hill, z});
    }
    for (int i = 0; i + 1 < kRows; ++i) {
        for (int j = 0; j + 1 < kColumns; ++j) {
            const int a = i * kColumns + j;
            const int b = a + kColumns;
            mesh->triangles.insert(mesh->triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

// Up to 120 cars, 40 m apart along the road.
Vector3 StartOf(int car) {
    const float z = 100.0f + car * 40.0f;
    return {20.0f * std::sin(z / 300.0f), 6.0f * std::sin(z / 450.0f) + 0.6f, z};
}

// Our layer: components as the game builds them.
struct OurWorld {
    std::vector<engine::Rigidbody*> bodies;

    explicit OurWorld(int cars) {
        engine::GameObject::Create("road")->AddComponent<engine::MeshCollider>()->sharedMesh = RoadMesh();
        for (int c = 0; c < cars; ++c) {
            engine::GameObject* car = engine::GameObject::Create("car");
            auto* shell = car->AddComponent<engine::BoxCollider>();
            shell->center = kShellCenter;
            shell->size = kShellSize;
            auto* body = car->AddComponent<engine::Rigidbody>();
            body->mass = kMass;
            for (const Vector3& at : kWheels) {
                engine::GameObject* w = engine::GameObject::Create("wheel", car->transform());
                w->transform()->SetLocalPosition(at);
                auto* wheel = w->AddComponent<engine::WheelCollider>();
                wheel->radius = kRadius;
                wheel->suspensionDistance = kTravel;
            }
            bodies.push_back(body);
        }
        Restart();
    }
    void Restart() {
        for (std::size_t c = 0; c < bodies.size(); ++c) {
            bodies[c]->transform()->SetPositionAndRotation(StartOf(c), engine::Quaternion::identity());
            bodies[c]->SetVelocity({0, 0, 10});
            bodies[c]->SetAngularVelocity(Vector3::zero());
        }
    }
    void Step() {
        engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
        world.Step(kStep);
        world.DeliverCallbacks();
    }
};

// Bullet alone: the same road, boxes, masses, rays and spring-dampers, written directly.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::shared_ptr<engine::Mesh> mesh = RoadMesh();
    std::vector<float> vertices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> roadShape;
    btCollisionObject road;
    // Each car its own shapes, as each of ours has: a shared shape would stay in the cache for all six.
    std::vector<std::unique_ptr<btBoxShape>> shells;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit BareWorld(int cars) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        broadphase.setVelocityPrediction(engine::detail::kBoundsPrediction);
        world.getSolverInfo().m_numIterations = engine::detail::kSolverIterations;
        for (const Vector3& v : mesh->vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        array = std::make_unique<btTriangleIndexVertexArray>(
            mesh->triangleCount(), mesh->triangles.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(mesh->vertices.size()), vertices.data(), 3 * static_cast<int>(sizeof(float)));
        roadShape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        road.setCollisionShape(roadShape.get());
        road.setFriction(engine::detail::kFriction);
        world.addCollisionObject(&road);
        for (int c = 0; c < cars; ++c) {
            const btVector3 half(kShellSize.x / 2, kShellSize.y / 2, kShellSize.z / 2);
            shells.push_back(std::make_unique<btBoxShape>(half));
            compounds.push_back(std::make_unique<btCompoundShape>());
            btCompoundShape& compound = *compounds.back();
            compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, kShellCenter.y, 0)),
                                   shells.back().get());
            btVector3 inertia;
            compound.calculateLocalInertia(kMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &compound, inertia);
            info.m_friction = engine::detail::kFriction;
            info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = kSleepThreshold;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            // The fast-body sweep ours set up: half and a quarter of the shape's thinnest side.
            btVector3 lo, hi;
            compound.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 size = hi - lo;
            const float thinnest = std::min({size.x(), size.y(), size.z()});
            bodies.back()->setCcdMotionThreshold(thinnest * 0.5f);
            bodies.back()->setCcdSweptSphereRadius(thinnest * 0.25f);
            world.addRigidBody(bodies.back().get());
        }
        Restart();
    }
    ~BareWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&road);
    }
    void Restart() {
        for (std::size_t c = 0; c < bodies.size(); ++c) {
            const Vector3 at = StartOf(static_cast<int>(c));
            bodies[c]->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            bodies[c]->setLinearVelocity(btVector3(0, 0, 10));
            bodies[c]->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    void Step() {
        for (auto& body : bodies) {
            const btTransform& pose = body->getWorldTransform();
            const btVector3 up = pose.getBasis().getColumn(1);
            for (const Vector3& at : kWheels) {
                const btVector3 from = pose * btVector3(at.x, at.y, at.z);
                const btVector3 to = from - up * (kTravel + kRadius);
                btCollisionWorld::ClosestRayResultCallback ray(from, to);
                world.rayTest(from, to, ray);
                if (!ray.hasHit()) continue;
                const float compression = (kTravel + kRadius) * (1.0f - ray.m_closestHitFraction);
                const btVector3 arm = ray.m_hitPointWorld - body->getCenterOfMassPosition();
                const float speed = -body->getVelocityInLocalPoint(arm).dot(up);
                const float load = std::max(0.0f, kMass / 4 * 9.81f + kSpring * (compression - kTravel * 0.5f) +
                                                      kDamper * speed);
                body->applyForce(up * load, arm);
            }
        }
        world.stepSimulation(kStep, 0, kStep);
    }
};

void PhysicsStepCarsOn5kmRoad(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    const int cars = static_cast<int>(state.range(0));
    OurWorld ours(cars);
    BareWorld bare(cars);
    for (int i = 0; i < 50; ++i) {  // land the cars first
        ours.Step();
        bare.Step();
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{}, bareTime{};
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (++steps % kRestartEvery == 0) {
            ours.Restart();
            bare.Restart();
        }
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        oursTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double ourMicros = std::chrono::duration<double, std::micro>(oursTime).count() / steps;
    const double bareMicros = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["ours_us"] = ourMicros;
    state.counters["bare_us"] = bareMicros;
    state.counters["ratio"] = bareMicros > 0.0 ? ourMicros / bareMicros : 0.0;
    engine::Runtime::Reset();
}

// 300 short rays along a falling arc, one per forecast step, over a grid of static boxes 60 wide and
// range(1) / 60 long (3,000 for a level). With range(0) = 1 one box moves before each forecast, as the car
// does between frames.
void PhysicsForecast300Rays(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    constexpr int kColumns = 60;
    const int rows = static_cast<int>(state.range(1)) / kColumns;
    constexpr int kRays = 300;
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < kColumns; ++i) {
        for (int j = 0; j < rows; ++j) {
            engine::GameObject* go = engine::GameObject::Create("block");
            go->transform()->SetPosition({i * 4.0f, 0.0f, j * 4.0f});
            go->AddComponent<engine::BoxCollider>()->size = {3.0f, 1.0f + (i + j) % 4, 3.0f};
            boxes.push_back(go);
        }
    }
    std::vector<Vector3> arc;
    for (int k = 0; k <= kRays; ++k) {
        const float t = k * 0.04f;
        arc.push_back({10.0f + 15.0f * t, 40.0f + 8.0f * t - 4.905f * t * t, 20.0f + 12.0f * t});
    }
    const bool moveOne = state.range(0) != 0;
    int hits = 0;
    std::int64_t forecasts = 0;
    for (auto _ : state) {
        if (moveOne) {
            boxes[static_cast<std::size_t>(forecasts % 7)]->transform()->SetPosition(
                {0.0f, static_cast<float>(forecasts % 3), 0.0f});
        }
        ++forecasts;
        for (int k = 0; k < kRays; ++k) {
            const Vector3 step = arc[k + 1] - arc[k];
            engine::RaycastHit hit;
            hits += engine::Physics::Raycast(arc[k], step, hit, step.magnitude());
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["per_cast"] = benchmark::Counter(static_cast<double>(kRays),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(PhysicsStepCarsOn5kmRoad)->Arg(6)->Arg(24)->Arg(96)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsForecast300Rays)
    ->ArgsProduct({{0, 1}, {300, 3000, 30000}})
    ->ArgNames({"moved", "boxes"})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
