#include "engine/physics/bullet/WheelGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/bullet/BackendObjects.h"

namespace engine::detail {
namespace {

// Every hit a ray reports, in order, keeping the nearest as a query does.
struct HitLog : btCollisionWorld::RayResultCallback {
    struct Hit {
        btScalar fraction;
        int part, triangle;
        btVector3 normal;
    };
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        EXPECT_TRUE(normalInWorldSpace);
        hits.push_back({r.m_hitFraction, r.m_localShapeInfo->m_shapePart, r.m_localShapeInfo->m_triangleIndex,
                        r.m_hitNormalLocal});
        return m_closestHitFraction = r.m_hitFraction;
    }
    std::vector<Hit> hits;
};

bool Same(const HitLog::Hit& a, const HitLog::Hit& b) {
    return std::memcmp(&a.fraction, &b.fraction, sizeof a.fraction) == 0 && a.part == b.part &&
           a.triangle == b.triangle && std::memcmp(&a.normal, &b.normal, 3 * sizeof(btScalar)) == 0;
}

// A bumpy 16 m square road of 1 m cells.
BackendPtr<BackendShape> Road(float bump) {
    ColliderShape mesh;
    mesh.kind = ColliderShape::Kind::Mesh;
    constexpr int n = 16;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            mesh.vertices.insert(mesh.vertices.end(), {float(x), bump * std::sin(1.3f * x) * std::cos(0.7f * z), float(z)});
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return BuildShape(std::move(mesh));
}

// The road turned and moved off the origin, so its own frame is not the world's.
class WheelGroundTest : public testing::Test {
protected:
    void SetUp() override {
        shape = Road(0.3f);
        btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(100, 5, -40));
        object.setCollisionShape(shape->shape.get());
        object.setWorldTransform(pose);
        proxy.m_clientObject = &object;
        proxy.m_uniqueId = 1;
        proxy.m_collisionFilterGroup = btBroadphaseProxy::StaticFilter;
        proxy.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        object.setBroadphaseHandle(&proxy);
        leaf.data = &proxy;
        ground.leaves = {&leaf};
    }

    btVector3 World(btScalar x, btScalar y, btScalar z) const { return object.getWorldTransform() * btVector3(x, y, z); }

    // The ray through the gathered triangles and through Bullet's own test give the same hits, bit for bit.
    void ExpectSameAsBullet(const btVector3& from, const btVector3& to) {
        HitLog ours, bullet;
        ASSERT_TRUE(ground.RayTest(0, from, to, ours));
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        btCollisionWorld::rayTestSingle(a, b, &object, object.getCollisionShape(), object.getWorldTransform(), bullet);
        ASSERT_EQ(bullet.hits.size(), ours.hits.size());
        for (std::size_t i = 0; i < ours.hits.size(); ++i) EXPECT_TRUE(Same(bullet.hits[i], ours.hits[i])) << i;
        ++tested;
        if (!ours.hits.empty()) ++hit;
    }

    // The ground under a car whose wheels stand over x0..x1, z0..z1 of the road, headed `ahead` (road frame).
    void Gather(float x0, float x1, float z0, float z1, btVector3 ahead = btVector3(0, 0, 0)) {
        btVector3 low = World(x0, -1, z0), high = low;
        for (const btVector3& p : {World(x1, 1.5f, z0), World(x0, 1.5f, z1), World(x1, -1, z1)}) {
            low.setMin(p);
            high.setMax(p);
        }
        ground.GatherTriangles(low, high, object.getWorldTransform().getBasis() * ahead);
    }

    // Rays down through x0..x1, z0..z1 of the road, a little tilted.
    void ExpectSameAsBulletOver(float x0, float x1, float z0, float z1, int count) {
        std::uniform_real_distribution<float> across(x0, x1), along(z0, z1), tilt(-0.3f, 0.3f);
        for (int i = 0; i < count; ++i) {
            const float x = across(random), z = along(random);
            ExpectSameAsBullet(World(x, 1.2f, z), World(x + tilt(random), -0.8f, z + tilt(random)));
        }
    }

    BackendPtr<BackendShape> shape;
    btCollisionObject object;
    btBroadphaseProxy proxy;
    btDbvtNode leaf{};
    WheelGround ground;
    std::mt19937 random{7};
    int tested = 0, hit = 0;
};

TEST_F(WheelGroundTest, RaysInsideTheGatheredBoxHitWhatBulletHits) {
    // A car's worth of ground: the box round its four wheel rays.
    Gather(5, 9, 5, 10);
    ExpectSameAsBulletOver(5.5f, 8.5f, 5.5f, 9.5f, 300);
    // Straight down through the grid's own corners and edges, where two or more triangles tie.
    for (int x = 6; x <= 8; ++x) {
        for (float z : {6.0f, 7.0f, 7.5f, 9.0f}) ExpectSameAsBullet(World(x, 1.2f, z), World(x, -0.8f, z));
    }
    EXPECT_GT(hit, tested / 2);
}

// The next steps' gatherings keep what the first gathered only while it is still right for their rays.
TEST_F(WheelGroundTest, LaterGatheringsHitWhatBulletHits) {
    Gather(5, 9, 2, 7, btVector3(0, 0, 3));
    ExpectSameAsBulletOver(5.5f, 8.5f, 2.5f, 6.5f, 50);
    // Moved on within what was gathered, then past it.
    Gather(5, 9, 4, 9);
    ExpectSameAsBulletOver(5.5f, 8.5f, 4.5f, 8.5f, 50);
    Gather(5, 9, 8, 13);
    ExpectSameAsBulletOver(5.5f, 8.5f, 8.5f, 12.5f, 50);
    // The road moved under the car, by less than what was gathered around it.
    object.getWorldTransform().getOrigin() += btVector3(0, 0.05f, 0);
    Gather(5, 9, 8, 13);
    ExpectSameAsBulletOver(5.5f, 8.5f, 8.5f, 12.5f, 50);
    // Another road in its place.
    BackendPtr<BackendShape> other = Road(0.8f);
    object.setCollisionShape(other->shape.get());
    Gather(5, 9, 8, 13);
    ExpectSameAsBulletOver(5.5f, 8.5f, 8.5f, 12.5f, 50);
    EXPECT_GT(hit, tested / 2);
}

TEST_F(WheelGroundTest, RayLeavingTheGatheredBoxIsLeftToBullet) {
    ground.GatherTriangles(World(5, -1, 5), World(6, 1, 6), btVector3(0, 0, 0));
    HitLog log;
    EXPECT_FALSE(ground.RayTest(0, World(5.5f, 0.8f, 5.5f), World(7.5f, -0.8f, 5.5f), log));
    EXPECT_FALSE(ground.RayTest(0, World(12, 0.8f, 12), World(12, -0.8f, 12), log));
    EXPECT_TRUE(log.hits.empty());
    EXPECT_TRUE(ground.RayTest(0, World(5.3f, 0.8f, 5.6f), World(5.3f, -0.8f, 5.6f), log));
    EXPECT_EQ(1u, log.hits.size());
}

}  // namespace
}  // namespace engine::detail
