/*
 * Checks how two trail components add, move and drop points as their object moves. The first two
 * tests move a wheel and advance frames of 0.125 s, so distance and age thresholds are crossed on
 * known frames. The last one fills the point list by hand and ages it with a direct call, which
 * lets it place expired points anywhere in the list.
 */
#include "AnimFixture.h"
#include "engine/anim/trails/PointTrail.h"
#include "engine/anim/trails/TrailRenderer.h"
#include "engine/core/Transform.h"

using namespace engine;

using TrailTest = AnimTest;

TEST_F(TrailTest, ATimedTrailAddsPointsAsItsObjectMovesAndDropsThemAfterItsTime) {
    GameObject* wheel = GameObject::Create("wheel");
    TrailRenderer* trail = wheel->AddComponent<TrailRenderer>();
    trail->time = 0.4f;
    trail->minVertexDistance = 1.0f;
    // Points are set on frame 1 at x 0 and frame 3 at x 1; the stops at 0.5 and 1.5 are too close
    // to the point before. After frame 4 the oldest is 0.375 s old, just under the 0.4 s limit.
    for (int i = 0; i < 4; ++i) {
        wheel->transform()->SetPosition({0.5f * static_cast<float>(i), 0, 0});
        Frames(1);
    }
    ASSERT_EQ(trail->positionCount(), 2);  // at 0 and 1
    EXPECT_FLOAT_EQ(trail->GetPosition(1).x, 1.0f);

    trail->emitting = false;  // a break: what is drawn stays and fades
    wheel->transform()->SetPosition({5, 0, 0});
    // The first point reaches 0.5 s and goes, while the jump to x 5 adds none.
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    Frames(3);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, AnEditableTrailLetsItsHandlerMoveTheNewestPointEachUpdate) {
    GameObject* wheel = GameObject::Create("wheel");
    PointTrail* trail = wheel->AddComponent<PointTrail>();
    trail->minVertexDistance = 1.0f;
    trail->lifetime = 10.0f;
    // As the skid marks do: the newest point sits on the ground below the wheel, unless it ends a strip.
    int updates = 0;
    const int handler = trail->pointsUpdated().AddListener([&] {
        ++updates;
        // The count is raised before this return, so updates that leave the points alone are
        // counted too.
        if (!trail->emit || trail->points().empty() || trail->points().back().discontinuous) return;
        TrailPoint& newest = trail->points().back();
        newest.position.y = -0.45f;
        newest.normal = {0, 0, 1};
    });
    wheel->transform()->SetPosition({0, 0.5f, 0});
    Frames(1);
    wheel->transform()->SetPosition({0.5f, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(trail->numPoints(), 1);  // the newest point follows until it is 1 m from where it began
    EXPECT_FLOAT_EQ(trail->points()[0].position.x, 0.5f);
    EXPECT_FLOAT_EQ(trail->points()[0].position.y, -0.45f);
    wheel->transform()->SetPosition({1.5f, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(trail->numPoints(), 2);
    // The earlier point stays where it last followed the wheel, at 0.5, and the new one takes over
    // at 1.5.
    EXPECT_FLOAT_EQ(trail->points()[0].position.x, 0.5f);

    trail->emit = false;
    Frames(1);
    EXPECT_TRUE(trail->points().back().discontinuous);
    trail->emit = true;
    // Only 0.1 m on, well below the minimum distance, yet a point is added because the last one
    // closed its strip.
    wheel->transform()->SetPosition({1.6f, 0.5f, 0});
    Frames(1);
    ASSERT_EQ(trail->numPoints(), 3);  // a new strip starts
    EXPECT_FLOAT_EQ(trail->points()[1].position.x, 1.5f);
    EXPECT_EQ(updates, 5);

    trail->pointsUpdated().RemoveListener(handler);
    Frames(1);
    EXPECT_EQ(updates, 5);
    // Without the handler the newest point is back at the wheel's own height.
    EXPECT_FLOAT_EQ(trail->points().back().position.y, 0.5f);
}

// The oldest points usually go first, from the front; a handler may also have given points other ages.
TEST_F(TrailTest, PointsPastTheirLifetimeGoWhereverTheyStand) {
    struct Case {
        std::vector<float> ages;
        std::vector<float> left;
    };
    // Expired points stand nowhere, at the front, in the middle and at the end, at both ends, and
    // throughout. Survivors keep their order and gain 0.1 s.
    const Case cases[] = {
        {{0.5f, 0.2f, 0.1f}, {0.6f, 0.3f, 0.2f}},
        {{2.0f, 1.5f, 0.1f}, {0.2f}},
        {{0.1f, 3.0f, 0.2f, 1.2f}, {0.2f, 0.3f}},
        {{3.0f, 0.1f, 2.0f}, {0.2f}},
        {{2.0f, 2.0f}, {}},
    };
    GameObject* wheel = GameObject::Create("wheel");
    PointTrail* trail = wheel->AddComponent<PointTrail>();
    trail->lifetime = 1.0f;
    trail->emit = false;
    for (const Case& c : cases) {
        trail->Clear();
        // The starting age is stored in x as well, so a removal that mixed up the fields of
        // different points would show below.
        for (float age : c.ages) trail->points().push_back({.position = {age, 0, 0}, .timeSoFar = age});
        trail->UpdatePoints(0.1f);
        std::vector<float> left;
        for (const TrailPoint& p : trail->points()) {
            left.push_back(p.timeSoFar);
            EXPECT_FLOAT_EQ(p.timeSoFar, p.position.x + 0.1f) << "each point keeps its own age";
        }
        ASSERT_EQ(left.size(), c.left.size()) << c.ages.front();
        for (std::size_t i = 0; i < left.size(); ++i) EXPECT_FLOAT_EQ(left[i], c.left[i]) << c.ages.front();
    }
}
