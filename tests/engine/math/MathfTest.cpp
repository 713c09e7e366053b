/*
 * Checks the scalar helpers: rounding, wrapping, interpolation, damping and comparison, mostly
 * through tables of inputs and expected results. The functions take their inputs as arguments,
 * except that the damping ones also read and update a velocity the caller must keep between
 * frames. Much of the weight is on edge cases: ties, negatives, NaN, empty lists and zero-length
 * ranges.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

TEST(Mathf, RoundIsHalfToEven) {
    struct Case {
        float value;
        float rounded;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. For -0.5 a result of negative
    // zero also passes, since it compares equal to 0.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                          {0.49f, 0}, {0.51f, 1}, {-2.6f, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.rounded, Mathf::Round(c.value));
        EXPECT_EQ(static_cast<int>(c.rounded), Mathf::RoundToInt(c.value));
    }
    // Floor goes towards minus infinity; a plain cast to int would cut -2.5 to -2.
    EXPECT_EQ(-3, Mathf::FloorToInt(-2.5f));
    EXPECT_EQ(-2, Mathf::CeilToInt(-2.5f));
    // Out of range and NaN saturate instead of wrapping to garbage.
    EXPECT_EQ(std::numeric_limits<int>::max(), Mathf::RoundToInt(1e20f));
    EXPECT_EQ(std::numeric_limits<int>::min(), Mathf::FloorToInt(-Mathf::Infinity));
    EXPECT_EQ(0, Mathf::CeilToInt(std::nanf("")));
}

TEST(Mathf, RoundDigitsIsHalfToEven) {
    struct Case {
        double value;
        int digits;
        float rounded;
    };
    // 1.25, 1.75, 0.125 and 2.5 are exact in binary, so they are true ties and go to the even
    // digit. 12.3456 is no tie and rounds up as usual.
    const Case cases[] = {{1.25, 1, 1.2f},  {1.75, 1, 1.8f},     {-1.25, 1, -1.2f}, {12.3456, 2, 12.35f},
                          {3.14159, 4, 3.1416f}, {2.5, 0, 2.0f}, {0.125, 2, 0.12f},   {7.0, 3, 7.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
        EXPECT_FLOAT_EQ(c.rounded, Mathf::RoundDigits(c.value, c.digits));
    }
}

TEST(Mathf, RepeatAndPingPongHandleNegatives) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat stays in 0..length for negatives too, where fmod would keep the sign: -1 over 3 gives
    // 2. PingPong repeats over twice the length and folds: 4 over 3 is 1 past the top, so 3 - 1 =
    // 2.
    const Case cases[] = {{-1, 3, 2, 1}, {7, 3, 1, 1}, {-3, 3, 0, 3}, {4, 3, 1, 2}, {0, 3, 0, 0}, {-0.5f, 2, 1.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(c.repeat, Mathf::Repeat(c.t, c.length));
        EXPECT_FLOAT_EQ(c.pingPong, Mathf::PingPong(c.t, c.length));
    }
}

TEST(Mathf, AnglesWrapTheShortWay) {
    EXPECT_FLOAT_EQ(20, Mathf::DeltaAngle(350, 10));
    EXPECT_FLOAT_EQ(-20, Mathf::DeltaAngle(10, 350));
    // 540 is half a turn from 0, where both ways are equally short; the positive one is chosen.
    EXPECT_FLOAT_EQ(180, Mathf::DeltaAngle(0, 540));
    // The result is 350 + 20 * 0.5 and is not wrapped back to 0.
    EXPECT_FLOAT_EQ(360, Mathf::LerpAngle(350, 10, 0.5f));
    EXPECT_FLOAT_EQ(355, Mathf::MoveTowardsAngle(350, 10, 5));
    // The step of 30 exceeds the 20 left, so the target is returned as given, 10 and not 370.
    EXPECT_FLOAT_EQ(10, Mathf::MoveTowardsAngle(350, 10, 30));
}

TEST(Mathf, LerpFamily) {
    EXPECT_FLOAT_EQ(10, Mathf::Lerp(0, 10, 1.5f));
    EXPECT_FLOAT_EQ(15, Mathf::LerpUnclamped(0, 10, 1.5f));
    EXPECT_FLOAT_EQ(0.25f, Mathf::InverseLerp(2, 6, 3));
    // Equal ends would divide by zero; the result is 0 instead.
    EXPECT_FLOAT_EQ(0, Mathf::InverseLerp(4, 4, 9));
    // A reversed range works as well: (0 - 6) / (2 - 6) = 1.5, which is clamped to 1.
    EXPECT_FLOAT_EQ(1, Mathf::InverseLerp(6, 2, 0));
    EXPECT_FLOAT_EQ(5, Mathf::SmoothStep(0, 10, 0.5f));
    EXPECT_FLOAT_EQ(1.5625f, Mathf::SmoothStep(0, 10, 0.25f));
    EXPECT_FLOAT_EQ(3, Mathf::MoveTowards(5, 0, 2));
    EXPECT_FLOAT_EQ(0, Mathf::MoveTowards(1, 0, 2));
}

TEST(Mathf, SmoothDampApproachesWithoutOvershootAndArrives) {
    float velocity = 0;
    float value = 0;
    float previous = value;
    for (int frame = 0; frame < 600; ++frame) {
        // velocity is passed by reference and must be the same variable on each call, as it
        // carries the motion from frame to frame. 600 frames are 10 s, long enough against a
        // smooth time of 0.3 s to arrive.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(10.0f, value, 1e-4f);
    EXPECT_NEAR(0.0f, velocity, 1e-3f);
}

TEST(Mathf, SmoothDampEdgeCases) {
    // A step far longer than the smooth time gets close but stays short of the target.
    float velocity = 0;
    const float value1 = Mathf::SmoothDamp(0, 10, velocity, 0.1f, Mathf::Infinity, 1.0f);
    EXPECT_GT(value1, 9.8f);
    EXPECT_LE(value1, 10.0f);
    // Starting with a velocity that would carry it past: it stops on the target, at rest.
    velocity = 100;
    // At speed 100 the value would run far past 10 within 0.1 s. Landing on the target must also
    // clear the velocity, or the next frame would push it beyond.
    EXPECT_EQ(10.0f, Mathf::SmoothDamp(9, 10, velocity, 0.3f, Mathf::Infinity, 0.1f));
    EXPECT_EQ(0.0f, velocity);
    // A paused frame on the target keeps a usable velocity.
    velocity = 0;
    // With a delta time of 0, a velocity computed as distance over time would be 0 / 0, and the
    // NaN would spoil all later frames.
    EXPECT_EQ(5.0f, Mathf::SmoothDamp(5, 5, velocity, 0.2f, Mathf::Infinity, 0.0f));
    EXPECT_TRUE(std::isfinite(velocity));
    // maxSpeed caps how fast it moves.
    velocity = 0;
    float value = 0;
    // 60 frames make 1 s, so a cap of 2 per second allows at most 2 units, although the target is
    // 100 away.
    for (int i = 0; i < 60; ++i) value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    EXPECT_LE(value, 2.0f + 1e-3f);
    EXPECT_GT(value, 1.0f);
}

TEST(Mathf, SmoothDampAngleCrossesZeroTheShortWay) {
    float velocity = 0;
    float angle = 350;
    for (int i = 0; i < 300; ++i) angle = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The angle climbs through 360 and settles at 370, the same direction as 10, without being
    // wrapped.
    EXPECT_NEAR(370.0f, angle, 1e-3f);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    // The tolerance grows with the size of the values: 0.5 is tiny beside a million, while 0.001
    // beside 1 is too much. Near zero only differences around Epsilon pass.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
}

TEST(Mathf, SignMinMaxAndPowersOfTwo) {
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-0.1f));
    EXPECT_EQ(0.0f, Mathf::Max(std::vector<float>{}));
    EXPECT_EQ(7, Mathf::Max({3, -1, 7}));
    EXPECT_EQ(-1.5f, Mathf::Min({3.0f, -1.5f, 7.0f}));
    // Mixed arguments take the float overload instead of being ambiguous or truncating.
    static_assert(std::is_same_v<decltype(Mathf::Max(1.5f, 0)), float>);
    EXPECT_EQ(1.5f, Mathf::Max(1.5f, 0));
    // An int overload would cut 0.5 to 0 here.
    EXPECT_EQ(0.5f, Mathf::Clamp(0.5f, 0, 1));
    EXPECT_EQ(3, Mathf::Clamp(7, 0, 3));
    EXPECT_EQ(4, Mathf::Abs(-4));

    // 3 and 6 lie midway between two powers and go to the larger one; 0 gives 1, the smallest
    // power in the table.
    const int closest[][2] = {{0, 1}, {1, 1}, {3, 4}, {5, 4}, {6, 8}, {7, 8}, {1000, 1024}, {1024, 1024}};
    for (const auto& c : closest) EXPECT_EQ(c[1], Mathf::ClosestPowerOfTwo(c[0])) << c[0];
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    // Zero needs its own check, because the usual bit test n & (n - 1) is 0 for it too.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
}

}  // namespace
}  // namespace engine
