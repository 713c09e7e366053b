#include "engine/physics/bullet/BoxTriangleContact.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <LinearMath/btTransform.h>

#include "PhysicsFixture.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

using detail::BoxTriangleContact;
using detail::BoxTrianglePoint;

constexpr btScalar kReach = 0.02f;        // a manifold's usual breaking threshold
const btVector3 kHalf(0.5f, 0.25f, 1.0f);  // a crate of 1 x 0.5 x 2 m

// A box's points against a triangle, both posed in the world, and the points turned back into the world.
std::vector<BoxTrianglePoint> Contacts(const btTransform& box, const btVector3 (&triangle)[3], btScalar margin) {
    const btVector3 local[3] = {box.invXform(triangle[0]), box.invXform(triangle[1]), box.invXform(triangle[2])};
    BoxTrianglePoint points[BoxTriangleContact::kMaxPoints];
    const int count = BoxTriangleContact(kHalf, margin, kReach).Find(local, points);
    std::vector<BoxTrianglePoint> world;
    for (int i = 0; i < count; ++i) {
        world.push_back({box(points[i].point), box.getBasis() * points[i].normal, points[i].depth});
    }
    return world;
}

// The box's height over the ground when its lowest point is `gap` above it, turned so.
btScalar Resting(const btQuaternion& turn, btScalar gap) {
    const btMatrix3x3 basis(turn);
    return btFabs(basis[1][0]) * kHalf[0] + btFabs(basis[1][1]) * kHalf[1] + btFabs(basis[1][2]) * kHalf[2] + gap;
}

// Poses of the box about a triangle of the ground (y = 0) and of the edges of others. Each gives the points
// the solver needs: every corner of a face lying on the triangle, the two ends of an edge, one corner; along
// the triangle's normal wherever the box lies over its face, even by a sliver.
TEST(BoxTriangleContactTest, GivesThePointsOfEachWayABoxMeetsATriangle) {
    struct Case {
        const char* name;
        btTransform box;
        btVector3 triangle[3];
        btScalar margin;
        int count;
        btVector3 normal;     // of every point
        btScalar depth;       // of the deepest
        btScalar surface;     // the height of every point (the triangle's, or its margin's), if not NaN
    };
    const btQuaternion level = btQuaternion::getIdentity();
    const btQuaternion rolled(btVector3(0, 0, 1), 0.4f);
    const btQuaternion cornerDown = btQuaternion(btVector3(0, 0, 1), 0.5f) * btQuaternion(btVector3(1, 0, 0), 0.4f);
    const btQuaternion edgeDown(btVector3(0, 0, 1), SIMD_PI / 4);
    const btScalar none = NAN;
    const btVector3 up(0, 1, 0);
    const btVector3 ground[3] = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 0}};
    const btVector3 groundFlipped[3] = {{-10, 0, -10}, {10, 0, 0}, {-10, 0, 10}};
    // Coplanar with the ground, its edge 5 mm inside the box's footprint (x from 0.495 m on).
    const btVector3 sliver[3] = {{0.495f, 0, -10}, {0.495f, 0, 10}, {20, 0, 0}};
    // The ground's boundary edge along z at x = 0, the box beside it.
    const btVector3 boundary[3] = {{0, 0, -10}, {0, 0, 10}, {-10, 0, 0}};
    // Standing up in the x-y plane, its tip at y = 0.
    const btVector3 spike[3] = {{-0.2f, -1, 0}, {0.2f, -1, 0}, {0, 0, 0}};
    // Standing up in the x-y plane, its top edge along x at y = 0.
    const btVector3 ridge[3] = {{-2, 0, 0}, {2, 0, 0}, {0, -1, 0}};
    const Case cases[] = {
        {"flat, sunk 1 cm", btTransform(level, {0, 0.24f, 0}), {ground[0], ground[1], ground[2]}, 0, 4, up, -0.01f, 0},
        {"flat, the triangle wound the other way", btTransform(level, {0, 0.24f, 0}),
         {groundFlipped[0], groundFlipped[1], groundFlipped[2]}, 0, 4, up, -0.01f, 0},
        {"flat, on a margin of 5 mm", btTransform(level, {0, 0.24f, 0}), {ground[0], ground[1], ground[2]}, 0.005f, 4,
         up, -0.015f, 0.005f},
        {"flat, 1 cm over it", btTransform(level, {0, 0.26f, 0}), {ground[0], ground[1], ground[2]}, 0, 4, up, 0.01f, 0},
        {"flat, 3 cm over it: beyond reach", btTransform(level, {0, 0.28f, 0}), {ground[0], ground[1], ground[2]}, 0,
         0, up, 0, none},
        {"sunk 0.2 m", btTransform(level, {0, 0.05f, 0}), {ground[0], ground[1], ground[2]}, 0, 4, up, -0.2f, 0},
        {"rolled onto an edge", btTransform(rolled, {0, Resting(rolled, -0.005f), 0}),
         {ground[0], ground[1], ground[2]}, 0, 2, up, -0.005f, 0},
        {"on a corner", btTransform(cornerDown, {0, Resting(cornerDown, -0.005f), 0}),
         {ground[0], ground[1], ground[2]}, 0, 1, up, -0.005f, 0},
        {"a sliver over a coplanar triangle", btTransform(level, {0, 0.24f, 0}), {sliver[0], sliver[1], sliver[2]}, 0,
         4, up, -0.01f, 0},
        {"beside the boundary, pressed 1 cm into its edge", btTransform(level, {0.49f, -0.1f, 0}),
         {boundary[0], boundary[1], boundary[2]}, 0, 2, btVector3(1, 0, 0), -0.01f, 0},
        {"a spike's tip 1 cm into its face", btTransform(level, {0, 0.24f, 0}), {spike[0], spike[1], spike[2]}, 0, 1,
         up, -0.01f, 0},
        {"an edge across a ridge", btTransform(edgeDown, {0, Resting(edgeDown, -0.01f), 0}),
         {ridge[0], ridge[1], ridge[2]}, 0, 1, up, -0.01f, 0},
    };
    for (const Case& c : cases) {
        const std::vector<BoxTrianglePoint> points = Contacts(c.box, c.triangle, c.margin);
        ASSERT_EQ(static_cast<int>(points.size()), c.count) << c.name;
        btScalar deepest = BT_LARGE_FLOAT;
        for (const BoxTrianglePoint& p : points) {
            EXPECT_LT((p.normal - c.normal).length(), 1e-5f) << c.name;
            if (!std::isnan(c.surface)) {
                EXPECT_NEAR(p.point.y(), c.surface, 1e-5f) << c.name;
            }
            // The depth leads from the point on the triangle to one on the box's surface.
            const btVector3 outside = c.box.invXform(p.point + p.normal * p.depth).absolute() - kHalf;
            EXPECT_NEAR(btMax(outside.x(), btMax(outside.y(), outside.z())), 0, 1e-5f) << c.name;
            deepest = btMin(deepest, p.depth);
        }
        if (c.count > 0) {
            EXPECT_NEAR(deepest, c.depth, 1e-4f) << c.name;
        }
    }
}

// A box's face across four triangles gives its corners and the points where the seams cross it; the four kept
// are the deepest point and the corners that span the face with it, of those touching or nearly.
TEST(BoxTriangleContactTest, KeepsTheDeepestPointAndTheCornersAcrossSeams) {
    const btVector3 up(0, 1, 0);
    const BoxTrianglePoint points[] = {
        {{0, 0, 1}, up, -0.01f},       {{0.5f, 0, 0}, up, -0.01f}, {{-0.5f, 0, -1}, up, -0.01f},
        {{0, 0, -1}, up, -0.01f},      {{0.5f, 0, 1}, up, -0.01f}, {{0, 0, 0.2f}, up, -0.012f},
        {{-0.5f, 0, 1}, up, -0.01f},   {{0.5f, 0, -1}, up, -0.01f}, {{-0.5f, 0, 0}, up, -0.01f},
    };
    int chosen[4];
    ASSERT_EQ(BoxTriangleContact::Spread(points, 9, chosen), 4);
    EXPECT_EQ(chosen[0], 5);  // the deepest
    std::vector<int> corners(chosen + 1, chosen + 4);
    std::sort(corners.begin(), corners.end());
    // With the deepest near the middle, three corners span the face: the fourth would add the least.
    for (int i : corners) EXPECT_EQ(std::abs(points[i].point.x()), 0.5f) << i;
    EXPECT_EQ(std::adjacent_find(corners.begin(), corners.end()), corners.end());
    // Points in a line give two; all at one place, one.
    const BoxTrianglePoint line[] = {{{0, 0, 0}, up, 0}, {{1, 0, 0}, up, 0}, {{2, 0, 0}, up, 0},
                                     {{3, 0, 0}, up, 0}, {{1.5f, 0, 0}, up, 0}};
    EXPECT_EQ(BoxTriangleContact::Spread(line, 5, chosen), 2);
    const BoxTrianglePoint same[] = {line[0], line[0], line[0], line[0], line[0]};
    EXPECT_EQ(BoxTriangleContact::Spread(same, 5, chosen), 1);
    // A box coming down tilted: only its lowest corner is near enough to bear weight yet.
    const BoxTrianglePoint tilted[] = {{{0.5f, 0, 1}, up, 0.012f}, {{-0.5f, 0, 1}, up, 0.004f},
                                       {{0.5f, 0, -1}, up, 0.018f}, {{-0.5f, 0, -1}, up, 0.01f}};
    ASSERT_EQ(BoxTriangleContact::Spread(tilted, 4, chosen), 1);
    EXPECT_EQ(chosen[0], 1);
}

using BoxOnRoadTest = PhysicsTest;

// The last contact the box reported with the road, while it reports them.
const Collision* LastContact(const ContactLog& log) {
    for (auto it = log.entries.rbegin(); it != log.entries.rend(); ++it) {
        if (it->kind == "CollisionStay" || it->kind == "CollisionEnter") return &it->collision;
    }
    return nullptr;
}

// Boxes set down 1 cm over the road: a crate on one large triangle and across the seams of small ones, a
// window's thin shard and a heavy body's box across seams. Each lands on all four corners at once and then
// lies still: no sinking, drifting or turning over 300 steps, and asleep.
TEST_F(BoxOnRoadTest, ABoxSetDownLiesStillAndSleeps) {
    struct Case {
        const char* name;
        int cells;
        float cell;
        Vector3 size;
        float mass;
    };
    const Case cases[] = {
        {"crate on one triangle", 1, 40, {0.6f, 0.6f, 0.6f}, 60},
        {"crate across seams", 40, 1, {0.6f, 0.6f, 0.6f}, 60},
        {"shard across seams", 40, 1, {2.3f, 0.06f, 1.8f}, 5},
        {"body box across seams", 40, 1, {0.5f, 0.6f, 1.9f}, 4000},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        Road(c.cells, c.cell);
        const Vector3 start{3.3f, c.size.y * 0.5f + 0.01f, 5.2f};
        GameObject* box = Box("box", start, c.size, c.mass);
        const ContactLog& log = *box->AddComponent<ContactLog>();
        Steps(5);
        const Collision* landed = LastContact(log);
        ASSERT_NE(landed, nullptr) << c.name;
        EXPECT_EQ(landed->contactCount(), 4) << c.name;
        for (const ContactPoint& p : landed->contacts) ExpectNear({0, 1, 0}, p.normal, 1e-4f);
        Steps(300);
        const Vector3 at = box->transform()->position();
        // Resting contacts sink by a few millimetres before the solver holds them.
        EXPECT_NEAR(at.y, c.size.y * 0.5f, 0.005f) << c.name;
        EXPECT_NEAR(at.x, start.x, 0.001f) << c.name;
        EXPECT_NEAR(at.z, start.z, 0.001f) << c.name;
        EXPECT_LT(Quaternion::Angle(Quaternion::identity(), box->transform()->rotation()), 0.1f) << c.name;
        EXPECT_TRUE(Body(box)->IsSleeping()) << c.name;
    }
}

// A crate dropped tilted onto seams tips onto a face and rests there, asleep.
TEST_F(BoxOnRoadTest, ABoxDroppedTiltedSettlesOnAFace) {
    Road(40, 1);
    GameObject* box = Box("crate", {0.3f, 1.0f, 0.2f}, {0.6f, 0.6f, 0.6f}, 60);
    box->transform()->SetRotation(Quaternion::Euler(20, 0, 10));
    Steps(150);
    const Vector3 settled = box->transform()->position();
    EXPECT_NEAR(settled.y, 0.3f, 0.005f);
    // One of its faces lies flat: one of its axes stands upright.
    const Quaternion turn = box->transform()->rotation();
    const float upright = std::max({std::abs((turn * Vector3{1, 0, 0}).y), std::abs((turn * Vector3{0, 1, 0}).y),
                                    std::abs((turn * Vector3{0, 0, 1}).y)});
    EXPECT_GT(upright, std::cos(1.0f * SIMD_PI / 180));
    Steps(150);
    EXPECT_TRUE(Body(box)->IsSleeping());
    ExpectNear(settled, box->transform()->position(), 0.002f);
}

// A crate sliding at speed across the seams of a flat road (along cells and across their diagonals) is slowed
// by friction only: no seam kicks it up or turns it.
TEST_F(BoxOnRoadTest, ABoxSlidesOverSeamsWithoutAKick) {
    Road(40, 1);
    GameObject* box = Box("crate", {0, 0.25f, 0}, {1, 0.5f, 2}, 60);
    Steps(25);
    Body(box)->SetVelocity({8, 0, 3});
    float climb = 0, spin = 0, height = 0;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        climb = std::max(climb, std::abs(Body(box)->velocity().y));
        spin = std::max(spin, Body(box)->angularVelocity().magnitude());
        height = std::max(height, std::abs(box->transform()->position().y - 0.25f));
    }
    EXPECT_LT(climb, 0.02f);
    EXPECT_LT(spin, 0.02f);
    EXPECT_LT(height, 0.005f);
    EXPECT_GT(box->transform()->position().x, 5.0f);  // it slid over several seams
}

}  // namespace
}  // namespace engine
