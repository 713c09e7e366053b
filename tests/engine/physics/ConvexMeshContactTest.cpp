#include "engine/physics/bullet/ConvexMeshContact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include "engine/physics/bullet/BackendObjects.h"
#include "engine/physics/bullet/TriggerOverlap.h"

namespace engine::detail {
namespace {

// The rounded shapes the game's bodies are made of: a capsule, a sphere.
struct Shapes {
    btCapsuleShapeZ capsule{0.3f, 1.2f};
    btSphereShape sphere{0.5f};
};

// Bullet's own search for one triangle (of a mesh without margin): whether it keeps a contact point.
bool SearchKeeps(btCollisionDispatcher& dispatcher, const btConvexShape& shape, const btTransform& pose,
                 const btVector3* corners) {
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(0);
    btCollisionObject convexObject, triangleObject;
    convexObject.setCollisionShape(const_cast<btConvexShape*>(&shape));
    convexObject.setWorldTransform(pose);
    triangleObject.setCollisionShape(&triangle);
    const btCollisionObjectWrapper a(nullptr, &shape, &convexObject, pose, -1, -1);
    const btCollisionObjectWrapper b(nullptr, &triangle, &triangleObject, btTransform::getIdentity(), 0, 0);
    btPersistentManifold* manifold = dispatcher.getNewManifold(&convexObject, &triangleObject);
    btCollisionAlgorithm* search = dispatcher.findAlgorithm(&a, &b, manifold, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&a, &b);
    search->processCollision(&a, &b, btDispatcherInfo(), &result);
    const bool kept = manifold->getNumContacts() > 0;
    search->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(search);
    dispatcher.releaseManifold(manifold);
    return kept;
}

// What the search keeps: within both margins (the mesh has none) and the breaking threshold.
bool PassedOver(const btConvexShape& shape, const btTransform& pose, const btVector3* corners) {
    return TriangleFilter(shape, pose, shape.getMargin() + gContactBreakingThreshold).Beyond(corners);
}

class TriangleFilterTest : public testing::Test {
protected:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    Shapes shapes;
    // A right triangle of 4 m legs on the ground, its long edge from (4, 0, 0) to (0, 0, 4).
    const btVector3 corners[3] = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
};

// Shapes posed about the triangle: far off, at the keep distance's either side (0.02 m), touching its face, an
// edge or a corner, and sunk into it. The filter passes over only what the search keeps nothing from, and does
// pass over the shapes clear of the keep distance.
TEST_F(TriangleFilterTest, PassesOverOnlyTrianglesTheSearchKeepsNothingFrom) {
    enum Shape { Capsule, Sphere };
    struct Case {
        const char* name;
        Shape shape;
        btVector3 at;
        btQuaternion turn;
        bool kept;  // by the search
        bool passedOver;
    };
    const btQuaternion level = btQuaternion::getIdentity();
    const btVector3 out = btVector3(1, 0, 1).normalized();      // off the long edge, in the plane
    const btVector3 beyond = btVector3(1, 0, -1).normalized();  // off the corner at (4, 0, 0), along its edges' ends
    const btQuaternion endOut(btVector3(0, 1, 0), SIMD_PI / 4);  // a capsule's z facing `out`
    const Case cases[] = {
        {"capsule 2 m over the face", Capsule, {1, 2.3f, 1}, level, false, true},
        {"capsule 3 m off the long edge", Capsule, btVector3(2, 0, 2) + out * 3.9f, endOut, false, true},
        {"capsule lying on the face", Capsule, {1, 0.3f, 1}, level, true, false},
        {"capsule 0.015 m over the face", Capsule, {1, 0.315f, 1}, level, true, false},
        {"capsule 0.03 m over the face", Capsule, {1, 0.33f, 1}, level, false, true},
        {"capsule sunk 0.2 m into the face", Capsule, {1, 0.1f, 1}, level, true, false},
        {"capsule's end at the long edge, 0.01 m off", Capsule, btVector3(2, 0, 2) + out * 0.91f, endOut, true, false},
        {"capsule's end off the long edge, 0.05 m off", Capsule, btVector3(2, 0, 2) + out * 0.95f, endOut, false,
         true},
        {"capsule standing on the corner at the origin", Capsule, {0, 0.9f, 0},
         btQuaternion(btVector3(1, 0, 0), SIMD_PI / 2), true, false},
        {"sphere on the face", Sphere, {1, 0.5f, 1}, level, true, false},
        {"sphere 0.015 m over the face", Sphere, {1, 0.515f, 1}, level, true, false},
        {"sphere 0.03 m over the face", Sphere, {1, 0.53f, 1}, level, false, true},
        {"sphere sunk 0.3 m into the face", Sphere, {1, 0.2f, 1}, level, true, false},
        {"sphere 0.01 m off the corner at (4, 0, 0)", Sphere, btVector3(4, 0, 0) + beyond * 0.51f, level, true, false},
        {"sphere 0.3 m off the corner at (4, 0, 0), along the short edge", Sphere, {4.8f, 0, 0}, level, false, true},
        {"sphere 5 m away", Sphere, {-3, 1, -4}, level, false, true},
    };
    const btConvexShape* byShape[] = {&shapes.capsule, &shapes.sphere};
    for (const Case& c : cases) {
        const btTransform pose(c.turn, c.at);
        const btConvexShape& shape = *byShape[c.shape];
        EXPECT_EQ(SearchKeeps(dispatcher, shape, pose, corners), c.kept) << c.name;
        EXPECT_EQ(PassedOver(shape, pose, corners), c.passedOver) << c.name;
    }
}

// Random poses within a few metres of the triangle, most near its plane: never a triangle passed over that the
// search keeps a point from, while most of those it keeps nothing from are passed over.
TEST_F(TriangleFilterTest, NeverPassesOverAKeptTriangleInRandomPoses) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const btConvexShape* all[] = {&shapes.capsule, &shapes.sphere};
    int kept = 0, passedOver = 0, neither = 0;
    for (int i = 0; i < 6000; ++i) {
        const btConvexShape& shape = *all[i % 2];
        const btVector3 at(2 + 3 * unit(random), 0.6f * unit(random), 2 + 3 * unit(random));
        const btQuaternion turn(btVector3(unit(random), unit(random), unit(random)).normalized(),
                                SIMD_PI * unit(random));
        const btTransform pose(turn, at);
        const bool search = SearchKeeps(dispatcher, shape, pose, corners);
        const bool over = PassedOver(shape, pose, corners);
        ASSERT_FALSE(search && over) << "pose " << i;
        kept += search;
        passedOver += over;
        neither += !search && !over;
    }
    EXPECT_GT(kept, 600);
    EXPECT_GT(passedOver, 5 * neither);
}

// A body of rounded shapes and lone ones, moved over a bumpy mesh through hovering, touching and sinking poses
// and away: every manifold our dispatcher's algorithms fill is the one Bullet's own fill, bit for bit.
TEST(ConvexMeshContactTest, FillsTheSameManifoldsAsBullet) {
    ColliderShape grid;
    grid.kind = ColliderShape::Kind::Mesh;
    constexpr int n = 8;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            grid.vertices.insert(grid.vertices.end(), {float(x), 0.3f * std::sin(1.3f * x) * std::cos(0.7f * z), float(z)});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            grid.indices.insert(grid.indices.end(), {a, c, b, b, c, d});
        }
    }
    const BackendPtr<BackendShape> mesh = BuildShape(std::move(grid));
    Shapes shapes;
    btCompoundShape body;
    body.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.85f, 0)), &shapes.capsule);
    body.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.85f, -0.5f)), &shapes.sphere);
    btCollisionShape* movers[] = {&body, &shapes.capsule, &shapes.sphere};

    struct Scene {
        explicit Scene(btCollisionDispatcher& dispatcher) : world(&dispatcher, &broadphase, nullptr) {}
        btDbvtBroadphase broadphase;
        btCollisionObject ground;
        std::vector<std::unique_ptr<btCollisionObject>> bodies;
        btCollisionWorld world;  // gone before its objects
    };
    btDefaultCollisionConfiguration bulletConfiguration;
    btCollisionDispatcher bulletDispatcher(&bulletConfiguration);
    btDefaultCollisionConfiguration ourConfiguration(TriggerAwareDispatcher::Configuration());
    TriggerAwareDispatcher ourDispatcher(&ourConfiguration);
    Scene bullet(bulletDispatcher), ours(ourDispatcher);
    const btTransform groundPose(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(100, 5, -40));
    for (Scene* scene : {&bullet, &ours}) {
        scene->ground.setCollisionShape(mesh->shape.get());
        scene->ground.setWorldTransform(groundPose);
        scene->world.addCollisionObject(&scene->ground, btBroadphaseProxy::StaticFilter);
        for (btCollisionShape* shape : movers) {
            scene->bodies.push_back(std::make_unique<btCollisionObject>());
            scene->bodies.back()->setCollisionShape(shape);
            scene->world.addCollisionObject(scene->bodies.back().get());
        }
    }
    int points = 0;
    for (int step = 0; step < 300; ++step) {
        const float t = 0.02f * static_cast<float>(step);
        for (std::size_t i = 0; i < std::size(movers); ++i) {
            // Along the grid, slowly turning, from 0.6 m over it to 0.4 m into it and back, now and then lifted
            // clear of its bounds; the body lower.
            const float lane = 1.5f + 1.6f * static_cast<float>(i);
            const float lift = step % 100 >= 80 ? 5.0f : 0.0f;
            const btVector3 local(0.5f + 1.2f * t, 0.1f - 0.5f * std::cos(1.3f * t) - (i == 0 ? 0.85f : 0.0f) + lift,
                                  lane);
            const btQuaternion turn(btVector3(0.3f, 1, 0.2f * static_cast<float>(i)).normalized(), 0.7f * t);
            for (Scene* scene : {&bullet, &ours}) {
                scene->bodies[i]->setWorldTransform(groundPose * btTransform(turn, local));
            }
        }
        bullet.world.performDiscreteCollisionDetection();
        ours.world.performDiscreteCollisionDetection();
        ASSERT_EQ(bulletDispatcher.getNumManifolds(), ourDispatcher.getNumManifolds()) << "step " << step;
        for (int m = 0; m < bulletDispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& a = *bulletDispatcher.getManifoldByIndexInternal(m);
            const btPersistentManifold& b = *ourDispatcher.getManifoldByIndexInternal(m);
            ASSERT_EQ(a.getNumContacts(), b.getNumContacts()) << "step " << step << " manifold " << m;
            for (int p = 0; p < a.getNumContacts(); ++p) {
                const btManifoldPoint &x = a.getContactPoint(p), &y = b.getContactPoint(p);
                const bool same = x.m_localPointA == y.m_localPointA && x.m_localPointB == y.m_localPointB &&
                                  x.m_positionWorldOnB == y.m_positionWorldOnB &&
                                  x.m_normalWorldOnB == y.m_normalWorldOnB && x.m_distance1 == y.m_distance1 &&
                                  x.m_partId0 == y.m_partId0 && x.m_partId1 == y.m_partId1 &&
                                  x.m_index0 == y.m_index0 && x.m_index1 == y.m_index1 &&
                                  x.m_lifeTime == y.m_lifeTime;
                ASSERT_TRUE(same) << "step " << step << " manifold " << m << " point " << p;
            }
            points += a.getNumContacts();
        }
    }
    EXPECT_GT(points, 1000);
}

}  // namespace
}  // namespace engine::detail
