/*
 * Checks an axis-aligned box that is built from a centre and a full size but stores half sizes as
 * extents. min, max and size are derived from those two, so growing the box may move its centre as
 * well. Faces count as part of the box in the point and overlap queries.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Bounds, BuiltFromCentreAndSize) {
    const Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(Vector3(1, 2, 3), b.extents);
    EXPECT_EQ(Vector3(0, 0, 0), b.min());
    EXPECT_EQ(Vector3(2, 4, 6), b.max());
    EXPECT_EQ(Vector3(2, 4, 6), b.size());
}

TEST(Bounds, EncapsulateAndExpand) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(Vector3(-1, -1, -1), b.min());
    EXPECT_EQ(Vector3(5, 1, 1), b.max());
    // A point already inside leaves the box as it was; Encapsulate never shrinks it.
    b.Encapsulate(Vector3(0, 0, 0));
    EXPECT_EQ(Vector3(5, 1, 1), b.max());
    // This box reaches from 9.5 to 10.5 in y and lies within the others' range in x and z, so only
    // the top moves.
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(Vector3(-1, -1, -1), b.min());
    EXPECT_EQ(Vector3(5, 10.5f, 1), b.max());

    Bounds e({0, 0, 0}, {2, 2, 2});
    // The amount is added to the full size, so each face moves out by 1 and the centre stays.
    e.Expand(2);
    EXPECT_EQ(Vector3(4, 4, 4), e.size());
    e.Expand(Vector3(0, 2, 0));
    EXPECT_EQ(Vector3(4, 6, 4), e.size());
    EXPECT_EQ(Vector3::zero(), e.center);
}

TEST(Bounds, PointQueries) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(Vector3(0.5f, 0, 0), b.ClosestPoint({0.5f, 0, 0}));
    // Each axis is clamped on its own, so a point outside on two axes lands on an edge.
    EXPECT_EQ(Vector3(1, 1, 0), b.ClosestPoint({3, 5, 0}));
    EXPECT_EQ(Vector3(-1, 0, 1), b.ClosestPoint({-4, 0, 2}));
    EXPECT_FLOAT_EQ(4 + 16, b.SqrDistance({3, 5, 0}));
    EXPECT_EQ(0, b.SqrDistance({0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1, 1, 1.01f}));
}

TEST(Bounds, Intersects) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    // The second box spans 1 to 3 in x, so the two share only the face at x = 1.
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
    // It starts at y = 2.25, above the top at 1. A gap on one axis is enough, although x and z
    // overlap.
    EXPECT_FALSE(b.Intersects(Bounds({0, 2.5f, 0}, {2, 0.5f, 2})));
}

}  // namespace
}  // namespace engine
