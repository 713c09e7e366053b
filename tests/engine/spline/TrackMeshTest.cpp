#include <algorithm>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>

#include "SplineFixture.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/spline/ExtrudeGenerator.h"

using namespace engine;

namespace {

// A road 1 wide with kerbs 0.1 wide and 0.15 high on both sides.
const std::vector<Vector2> kRoadWithKerbs{{-0.6f, 0.15f}, {-0.5f, 0.15f}, {-0.5f, 0.0f},
                                          {0.5f, 0.0f},   {0.5f, 0.15f},  {0.6f, 0.15f}};

TEST_F(SplineTest, AnAuthoredCrossSectionIsSweptWithABandPerSegmentFacingItsLeft) {
    struct Case {
        const char* name;
        std::vector<Vector2> profile;
        bool closed;
        int bands;
        Vector3 normalOfFirstBand;  // at the start, where the road runs along +z
    };
    const std::vector<Case> cases = {
        {"road with kerbs", kRoadWithKerbs, false, 5, {0, 1, 0}},
        {"closed pipe, driven inside", {{-0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {-0.5f, 1}}, true, 4, {0, 1, 0}},
        {"half pipe", {{-0.5f, 0.5f}, {-0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}}, false, 3, {1, 0, 0}},
        {"a single point draws nothing", {{0, 0}}, false, 0, {}},
    };
    road->SetPoints({SplinePoint({0, 0, 0}, {0, 0, -10}, Vector3::up(), 1, Color::white()),
                     SplinePoint({0, 0, 30}, {0, 0, 20}, Vector3::up(), 2, Color::white())});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* generator = GameObject::Create("track")->AddComponent<ExtrudeGenerator>();
        generator->spline = road;
        generator->size = 8;
        generator->crossSection = c.profile;
        generator->closed = c.closed;
        generator->RebuildImmediate();
        const Mesh& mesh = *generator->mesh();
        const int rings = road->curve().sampleCount();
        EXPECT_EQ(mesh.vertexCount(), rings * 2 * c.bands);
        EXPECT_EQ(generator->triangleCount(), (rings - 1) * 2 * c.bands);
        if (c.bands == 0) continue;
        ExpectNear(c.normalOfFirstBand, mesh.normals[0]);
        for (int t = 0; t < mesh.triangleCount(); ++t) {
            const int a = mesh.triangles[3 * t], b = mesh.triangles[3 * t + 1], d = mesh.triangles[3 * t + 2];
            const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[d] - mesh.vertices[a]);
            ASSERT_GT(Vector3::Dot(face, mesh.normals[a]), 0.0f) << "triangle " << t;
        }
    }
    // Width follows size and each point's size; kerb height only the point's size.
    auto* kerbs = GameObject::Create("kerbs")->AddComponent<ExtrudeGenerator>();
    kerbs->spline = road;
    kerbs->size = 8;
    kerbs->crossSection = kRoadWithKerbs;
    kerbs->RebuildImmediate();
    const Mesh& mesh = *kerbs->mesh();
    ExpectNear({-4.8f, 0.15f, 0}, mesh.vertices[0]);
    ExpectNear({-9.6f, 0.3f, 30}, mesh.vertices[mesh.vertexCount() - 10]);
}

// A half pipe with flat ends: its rings ease from the end profile at both ends into the pipe in the middle.
TEST_F(SplineTest, AHalfPipeOpensFlatAtBothEndsAndCurvesUpBetween) {
    road->SetPoints({SplinePoint({0, 0, 0}, {0, 0, -10}, Vector3::up(), 1, Color::white()),
                     SplinePoint({0, 0, 100}, {0, 0, 90}, Vector3::up(), 1, Color::white())});
    auto* pipe = GameObject::Create("pipe")->AddComponent<ExtrudeGenerator>();
    pipe->spline = road;
    pipe->size = 10;
    pipe->crossSection = {{-0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}};
    pipe->crossSectionEnds = {{-0.5f, 0}, {0, 0}, {0.5f, 0}};
    pipe->endBlend = 30;
    pipe->RebuildImmediate();
    const Mesh& mesh = *pipe->mesh();
    // Each ring has four vertices, the first the left wall's top.
    const int rings = mesh.vertexCount() / 4;
    for (int ring = 0; ring < rings; ++ring) {
        const Vector3 wall = mesh.vertices[static_cast<std::size_t>(4 * ring)];
        const float along = wall.z;
        const float t = std::clamp(std::min(along, 100 - along) / 30, 0.0f, 1.0f);
        EXPECT_NEAR(wall.y, 0.5f * t * t * (3 - 2 * t), 1e-3f) << "at " << along << " m";
    }
    EXPECT_NEAR(mesh.vertices[0].y, 0, 1e-4f);
    EXPECT_NEAR(mesh.vertices[static_cast<std::size_t>(4 * (rings / 2))].y, 0.5f, 1e-3f) << "the middle is all pipe";
}

// At once, within a triangle budget per frame, or on a worker: each build reaches the mesh filter and the
// mesh collider beside the generator, and only once it is complete.
TEST_F(SplineTest, EachRebuildModeHandsTheFinishedMeshToTheFilterAndTheCollider) {
    enum class Mode { AtOnce, Budget, Worker };
    for (Mode mode : {Mode::AtOnce, Mode::Budget, Mode::Worker}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameObject* go = GameObject::Create("track");
        auto* generator = go->AddComponent<ExtrudeGenerator>();
        auto* filter = go->AddComponent<MeshFilter>();
        auto* collider = go->AddComponent<MeshCollider>();
        generator->spline = road;
        generator->crossSection = kRoadWithKerbs;
        if (mode == Mode::AtOnce) {
            generator->RebuildImmediate();
        } else {
            generator->multithreaded = mode == Mode::Worker;
            generator->trianglesPerFrame = 100;  // 10 per ring: about ten rings a frame
            Task<> build = generator->RebuildAsync();
            EXPECT_EQ(filter->sharedMesh(), nullptr);
            for (int frame = 0; frame < 500 && !build.IsCompleted(); ++frame) {
                if (mode == Mode::Worker) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Runtime::Step(1.0 / 60);
                if (!build.IsCompleted()) {
                    ASSERT_EQ(filter->sharedMesh(), nullptr);
                }
            }
            ASSERT_TRUE(build.IsCompleted());
        }
        EXPECT_GT(generator->triangleCount(), 0);
        EXPECT_EQ(filter->sharedMesh(), generator->mesh());
        ASSERT_TRUE(collider->sharedMesh);  // its coarser copy
        EXPECT_GT(collider->sharedMesh->triangleCount(), 0);
        EXPECT_LE(collider->sharedMesh->triangleCount(), generator->triangleCount());
    }
}

// A 1200 kg car on four wheel colliders, dropped onto a generated road, drives along it.
TEST_F(SplineTest, AWheelColliderDrivesOnAGeneratedRoad) {
    road->SetPoints({SplinePoint({0, 0, 0}, {0, 0, -10}, Vector3::up(), 1, Color::white()),
                     SplinePoint({0, 0, 80}, {0, 0, 70}, Vector3::up(), 1, Color::white())});
    GameObject* track = GameObject::Create("track");
    auto* generator = track->AddComponent<ExtrudeGenerator>();
    auto* ground = track->AddComponent<MeshCollider>();
    generator->spline = road;
    generator->size = 10;
    generator->crossSection = kRoadWithKerbs;
    generator->RebuildImmediate();

    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0, 1.0f, 5});
    auto* shell = car->AddComponent<BoxCollider>();
    shell->center = {0, 0.3f, 0};
    shell->size = {1.6f, 0.5f, 3.6f};
    auto* body = car->AddComponent<Rigidbody>();
    body->mass = 1200;
    std::vector<WheelCollider*> wheels;
    for (Vector3 corner : {Vector3(0.8f, 0, 1.4f), Vector3(-0.8f, 0, 1.4f), Vector3(0.8f, 0, -1.4f), Vector3(-0.8f, 0, -1.4f)}) {
        GameObject* w = GameObject::Create("wheel", car->transform());
        w->transform()->SetLocalPosition(corner);
        WheelCollider* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->suspensionDistance = 0.3f;
        wheels.push_back(wheel);
    }
    const float step = Time::fixedDeltaTime();
    for (int i = 0; i < 100; ++i) Runtime::Step(step);  // settles on its springs
    for (WheelCollider* wheel : wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);  // on the road's surface, between the kerbs
    }
    const float settledZ = car->transform()->position().z;
    for (WheelCollider* wheel : wheels) wheel->motorTorque = 400;
    for (int i = 0; i < 150; ++i) Runtime::Step(step);
    EXPECT_GT(car->transform()->position().z, settledZ + 2.0f);  // three seconds of a gentle pull
    EXPECT_NEAR(car->transform()->position().y, 1.0f, 0.5f);     // still on the road, not through it
    EXPECT_GT(Vector3::Dot(body->velocity(), Vector3::forward()), 1.0f);
}

// The collider takes a coarser copy of a generated road: rings are left out only where the surface stays
// within 2 cm, so a straight road collides as a few long spans, a winding one with a ring every few metres,
// and every one keeps its height wherever a wheel can touch it.
TEST_F(SplineTest, AGeneratedRoadCollidesWithFewerTrianglesOnTheSameSurface) {
    struct Case {
        const char* name;
        std::vector<SplinePoint> points;
        int mostRings;  // of the collider's copy
    };
    // Laid out as the level generator does, a point every 10 m: bends of about 100 m radius and climbs and
    // dips of 8 m, level or banked by up to 12 degrees.
    auto winding = [](float bank) {
        std::vector<SplinePoint> points;
        for (int i = 0; i < 20; ++i) {
            const Vector3 at(15.0f * std::sin(i * 0.25f), 8.0f * std::sin(i * 0.3f), 10.0f * i);
            const Vector3 up = Quaternion::AngleAxis(bank * std::sin(i * 0.5f), Vector3::forward()) * Vector3::up();
            points.push_back(SplinePoint(at, at, up, 1, Color::white()));
        }
        return points;
    };
    const std::vector<Case> cases = {
        {"straight", {SplinePoint({0, 0, 0}), SplinePoint({0, 0, 100}), SplinePoint({0, 0, 200})}, 3},
        {"winding and climbing", winding(0), 60},
        {"winding, climbing and banked", winding(12), 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road->splineType = SplineType::CatmullRom;
        road->SetPoints(c.points);
        GameObject* track = GameObject::Create("track");
        auto* generator = track->AddComponent<ExtrudeGenerator>();
        auto* collider = track->AddComponent<MeshCollider>();
        generator->spline = road;
        generator->size = 12;
        generator->crossSection = kRoadWithKerbs;
        generator->RebuildImmediate();
        ASSERT_TRUE(collider->sharedMesh);
        const int bands = static_cast<int>(kRoadWithKerbs.size()) - 1;
        EXPECT_LE(collider->sharedMesh->vertexCount(), c.mostRings * 2 * bands);
        EXPECT_GE(collider->sharedMesh->vertexCount(), 2 * 2 * bands);

        // The drawn mesh as a collider of its own, on a layer of its own, to measure against.
        GameObject* drawn = GameObject::Create("drawn");
        drawn->layer = 2;
        drawn->AddComponent<MeshCollider>()->sharedMesh = generator->mesh();
        Runtime::Step(Time::fixedDeltaTime());
        int compared = 0;
        for (double p = 0.0; p <= 1.0; p += 0.0025) {
            const SplineSample s = road->curve().Evaluate(p);
            for (float across : {-5.5f, -3.0f, 0.0f, 2.5f, 5.5f}) {
                const Vector3 above = s.position + s.right() * across + s.up * 3.0f;
                RaycastHit coarse, fine;
                const bool onFine = Physics::Raycast(above, -s.up, fine, 6.0f, 1 << 2);
                ASSERT_EQ(onFine, Physics::Raycast(above, -s.up, coarse, 6.0f, 1 << 0)) << p << " " << across;
                if (!onFine) continue;
                EXPECT_NEAR(fine.distance, coarse.distance, 0.025f) << p << " " << across;
                ++compared;
            }
        }
        EXPECT_GT(compared, 1500);
        Object::Destroy(track);
        Object::Destroy(drawn);
        Runtime::Step(Time::fixedDeltaTime());
    }
}

}  // namespace
