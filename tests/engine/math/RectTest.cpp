#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Rect, EdgesAndContains) {
    const Rect r(2, 3, 10, 5);
    EXPECT_EQ(12, r.xMax());
    EXPECT_EQ(8, r.yMax());
    EXPECT_EQ(Vector2(7, 5.5f), r.center());
    EXPECT_EQ(r, Rect::MinMaxRect(2, 3, 12, 8));

    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{2, 3}, true}, {{11.9f, 7.9f}, true}, {{12, 5}, false}, {{5, 8}, false}, {{1.9f, 5}, false}};
    for (const Case& c : cases) EXPECT_EQ(c.inside, r.Contains(c.point)) << c.point.x << "," << c.point.y;

    const Rect flipped(12, 8, -10, -5);
    EXPECT_FALSE(flipped.Contains({5, 5}));
    EXPECT_TRUE(flipped.Contains({5, 5}, true));
}

TEST(Rect, Overlaps) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(a.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));
    EXPECT_FALSE(a.Overlaps({15, 15, -4, -4}));
    EXPECT_TRUE(a.Overlaps({15, 15, -7, -7}, true));
}

TEST(Rect, NormalizedCoordinates) {
    const Rect r(10, 20, 100, 50);
    EXPECT_EQ(Vector2(35, 45), Rect::NormalizedToPoint(r, {0.25f, 0.5f}));
    EXPECT_EQ(Vector2(110, 20), Rect::NormalizedToPoint(r, {2, -1}));
    EXPECT_EQ(Vector2(0.25f, 0.5f), Rect::PointToNormalized(r, {35, 45}));
    EXPECT_EQ(Vector2(0, 1), Rect::PointToNormalized(r, {0, 500}));
}

}  // namespace
}  // namespace engine
