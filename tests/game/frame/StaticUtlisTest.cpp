/*
 * Pins the number, angle, triangle, matrix, curve and time helpers of StaticUtlis to worked
 * values, many of them on a boundary such as a range end, a triangle edge, an exact minute or an
 * instant just before the epoch. The tests feed literals straight into static calls, so none needs
 * a fixture. Two pieces of process-wide state are involved: the engine clock, which the time stamp
 * test replaces and then resets, and the time zone, which ScopedTimeZone sets for the block that
 * holds it.
 */
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "game/frame/utilities/StaticUtlis.h"
#include "tests/engine/platform/ScopedTimeZone.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// The first range is half open, so 720 gives 0 and not 360. The second keeps both ends and the
// side the input came from: 540 gives 180 but -540 gives -180, although both reduce to 180 in the
// first range. One result therefore cannot be derived from the other without the sign of the
// input.
TEST(StaticUtlisAngles, ReduceToTheirRanges) {
    struct Case { float angle, to360, to180; };
    for (const Case c : {Case{-30, 330, -30}, Case{720, 0, 0}, Case{190, 190, -170}, Case{-190, 170, 170},
                         Case{540, 180, 180}, Case{-540, 180, -180}, Case{359.5f, 359.5f, -0.5f}}) {
        EXPECT_FLOAT_EQ(StaticUtlis::AngleTo360(c.angle), c.to360) << c.angle;
        EXPECT_FLOAT_EQ(StaticUtlis::AngleTo180(c.angle), c.to180) << c.angle;
    }
}

// Turning from +x to +y is a counter-clockwise quarter turn and gives -90; swapping the arguments
// flips the sign. Opposite vectors have no turning side and give +180. A zero vector has no
// direction and must give 0, not NaN.
TEST(StaticUtlisAngles, Vector2AngleIsNegativeCounterClockwise) {
    EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({1, 0}, {0, 1}), -90);
    EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({0, 1}, {1, 0}), 90);
    EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({1, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(StaticUtlis::Vector2Angle({0, 0}, {0, 1}), 0);
}

// Looking from forward to right is positive about up, and reversing the axis reverses the sign.
// The target {1, 0, 1} is not of unit length, so the 45 also shows that length has no influence on
// the angle.
TEST(StaticUtlisAngles, Vector3AngleIsSignedAboutTheAxis) {
    EXPECT_NEAR(StaticUtlis::Vector3Angle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-4);
    EXPECT_NEAR(StaticUtlis::Vector3Angle(Vector3::forward(), Vector3::right(), Vector3::down()), -90, 1e-4);
    EXPECT_NEAR(StaticUtlis::Vector3Angle(Vector3::forward(), {1, 0, 1}, Vector3::up()), 45, 1e-4);
}

TEST(StaticUtlisTriangles, EdgesAndCornersAreOutsideForBothWindings) {
    const Vector2 a{0, 0}, b{4, 0}, c{0, 4};
    // The second order walks the same corners the other way round, which flips the sign of every
    // edge cross product. A test that accepted one sign only would fail one of the two passes. The
    // hypotenuse is x + y = 4, so {2, 2} lies on it and {3, 3} is beyond it.
    for (const auto& [p0, p1, p2] : {std::array{a, b, c}, std::array{a, c, b}}) {
        EXPECT_TRUE(StaticUtlis::IsInTriangle2D({1, 1}, p0, p1, p2));
        EXPECT_FALSE(StaticUtlis::IsInTriangle2D({0, 0}, p0, p1, p2));  // corner
        EXPECT_FALSE(StaticUtlis::IsInTriangle2D({2, 0}, p0, p1, p2));  // edge
        EXPECT_FALSE(StaticUtlis::IsInTriangle2D({2, 2}, p0, p1, p2));  // hypotenuse
        EXPECT_FALSE(StaticUtlis::IsInTriangle2D({3, 3}, p0, p1, p2));
    }
    // y is ignored in the x-z test.
    EXPECT_TRUE(StaticUtlis::IsInTriangle3DPlaneXZ({1, 50, 1}, {0, 0, 0}, {4, 9, 0}, {0, -9, 4}));
    EXPECT_FALSE(StaticUtlis::IsInTriangle3DPlaneXZ({1, 0, 5}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}));
}

TEST(StaticUtlisNumbers, SmallHelpers) {
    EXPECT_TRUE(StaticUtlis::ValueIsZero(-0.05f, 0.1f));
    EXPECT_FALSE(StaticUtlis::IsZero(0.1f, 0.1f));  // strictly below
    float result = 0;
    EXPECT_TRUE(StaticUtlis::TryPow(2, 10, result));
    EXPECT_FLOAT_EQ(result, 1024);
    EXPECT_TRUE(StaticUtlis::TryPow(2, -2, result));
    EXPECT_FLOAT_EQ(result, 0.25f);
    // 10 to the 39th exceeds the largest float, about 3.4e38, so the call reports failure instead
    // of success with an infinite result.
    EXPECT_FALSE(StaticUtlis::TryPow(10, 39, result));  // beyond single precision
    // The height difference of 107 is dropped, leaving the 3-4-5 triangle in x and z.
    EXPECT_FLOAT_EQ(StaticUtlis::DistanceInPlaneXZ({0, 100, 0}, {3, -7, 4}), 5);
    EXPECT_EQ(StaticUtlis::SetZ({1, 2, 3}, 9), Vector3(1, 2, 9));
    EXPECT_EQ(StaticUtlis::PlusY({1, 2, 3}, 5), Vector3(1, 7, 3));
    EXPECT_EQ(StaticUtlis::Plus({1, 2}, 3, 4), Vector2(4, 6));
}

// The one-element list shows that no starting value such as 0 leaks into the result. In these
// calls the int lists go through MIn and the float list through Min, so the two spellings are not
// interchangeable by accident of reading.
TEST(StaticUtlisNumbers, MaxMinAndMatching) {
    const std::vector<int> one{7};
    const std::vector<int> ints{3, -2, 9};
    const std::vector<float> floats{0.5f, -1.5f};
    EXPECT_EQ(StaticUtlis::Max(one), 7);
    EXPECT_EQ(StaticUtlis::MIn(one), 7);
    EXPECT_EQ(StaticUtlis::Max(ints), 9);
    EXPECT_EQ(StaticUtlis::MIn(ints), -2);
    EXPECT_FLOAT_EQ(StaticUtlis::Max(floats), 0.5f);
    EXPECT_FLOAT_EQ(StaticUtlis::Min(floats), -1.5f);
    // An empty list has no largest element, so the call throws rather than inventing one.
    EXPECT_THROW(StaticUtlis::Max(std::vector<int>{}), std::invalid_argument);

    // Matching compares length, order and values across different container types; a shorter list
    // fails even when it is a prefix.
    EXPECT_TRUE(StaticUtlis::IsMatch(ints, std::array{3, -2, 9}));
    EXPECT_FALSE(StaticUtlis::IsMatch(ints, std::vector<int>{3, -2}));
    EXPECT_FALSE(StaticUtlis::IsMatch(ints, std::vector<int>{3, -2, 8}));
    // The tab follows every element, the last one included, so an empty list yields no characters
    // at all.
    EXPECT_EQ(StaticUtlis::ToLogString(std::vector<int>{1, 2}), "1\t2\t");
    EXPECT_EQ(StaticUtlis::ToLogString(std::vector<int>{}), "");
}

TEST(StaticUtlisNumbers, GradingTimeSplitsSeconds) {
    struct Case { float time; std::array<int, 3> expected; };
    // The slots are minutes, seconds and milliseconds: 125.5 is 2 * 60 + 5 with 500 ms left.
    // Exactly 60 stays in the seconds slot as {0, 60, 0}, while 600.25 does carry into 10 minutes
    // and 0 seconds.
    for (const Case c : {Case{125.5f, {2, 5, 500}}, Case{60, {0, 60, 0}}, Case{59.999f, {0, 59, 999}},
                         Case{0, {0, 0, 0}}, Case{600.25f, {10, 0, 250}}}) {
        EXPECT_EQ(StaticUtlis::GetGradingTime(c.time), c.expected) << c.time;
    }
    // One shared array: callers copy before the next call.
    auto& first = StaticUtlis::GetGradingTime(61);
    // Called for its side effect: first is a reference, so it now shows the split of 1 second,
    // with 0 minutes.
    StaticUtlis::GetGradingTime(1);
    EXPECT_EQ(&first, &StaticUtlis::times);
    EXPECT_EQ(first[0], 0);
}

TEST(StaticUtlisMatrices, PointsAndDirectionsRoundTrip) {
    // Scale applies first, then rotation, then translation. The local point {0, 0, 1} becomes {0,
    // 0, 2}, the quarter turn about y carries it to {2, 0, 0}, and the offset makes it {12, 0, 0}.
    // Directions skip the last step but keep the scale, hence a length of 2.
    const auto matrix = StaticUtlis::CreateMatrix4X4({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Vector3 world = StaticUtlis::LocalToWorldPoint(matrix, {0, 0, 1});
    EXPECT_EQ(world, Vector3(12, 0, 0));
    EXPECT_EQ(StaticUtlis::WorldToLocalPoint(matrix, world), Vector3(0, 0, 1));
    const Vector3 direction = StaticUtlis::LocalToWorldDirection(matrix, {0, 0, 1});
    EXPECT_EQ(direction, Vector3(2, 0, 0));  // no translation
    EXPECT_EQ(StaticUtlis::WorldToLocalDirection(matrix, direction), Vector3(0, 0, 1));
}

// Results are scaled offsets from the centre, without the centre added back: {2, 3, 4} about {1,
// 1, 1} by 2 gives {1, 2, 3} * 2 = {2, 4, 6}. The FromCenter forms use the mean of the points,
// here {1, 2, 2}. The Z forms change z alone and leave x and y as given.
TEST(StaticUtlisMatrices, ScalePositionsAboutACentre) {
    const std::vector<Vector3> points{{0, 1, 0}, {2, 3, 4}};
    EXPECT_EQ(StaticUtlis::ScalePosition({1, 1, 1}, 2, points), (std::vector<Vector3>{{-2, 0, -2}, {2, 4, 6}}));
    EXPECT_EQ(StaticUtlis::ScalePositionZ({1, 1, 1}, 2, points), (std::vector<Vector3>{{0, 1, -2}, {2, 3, 6}}));
    EXPECT_EQ(StaticUtlis::ScalePositionFromCenter(2, points), (std::vector<Vector3>{{-2, -2, -4}, {2, 2, 4}}));
    EXPECT_EQ(StaticUtlis::ScalePositionZFromCenter(0.5f, points), (std::vector<Vector3>{{0, 1, -1}, {2, 3, 1}}));
}

TEST(StaticUtlisCurves, BothLinerMakesEverySegmentAStraightLine) {
    // Keys are time, value, in tangent and out tangent. The starting tangents are all unlike the
    // expected ones, so any left unset would show. The slopes are (2 - 0) / 1 = 2 and (0 - 2) / 2
    // = -1, and the two outward-facing tangents become 0.
    engine::AnimationCurve curve({{0, 0, 5, 5}, {1, 2, -3, 7}, {3, 0, 1, 1}});
    StaticUtlis::BothLiner(curve);
    const auto& keys = curve.keys();
    EXPECT_FLOAT_EQ(keys[0].inTangent, 0);
    EXPECT_FLOAT_EQ(keys[0].outTangent, 2);
    EXPECT_FLOAT_EQ(keys[1].inTangent, 2);
    EXPECT_FLOAT_EQ(keys[1].outTangent, -1);
    EXPECT_FLOAT_EQ(keys[2].inTangent, -1);
    EXPECT_FLOAT_EQ(keys[2].outTangent, 0);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-5);
    EXPECT_NEAR(curve.Evaluate(2.0f), 1.0f, 1e-5);
}

TEST(StaticUtlisTime, TimeStampOfAnInstantIsTheSameInEveryZone) {
    // This instant is 15:00 on 10 March in Shanghai but 23:00 on 9 March in Los Angeles, so a
    // stamp built from local fields would differ between the zones.
    const auto instant = std::chrono::sys_days(std::chrono::year{2024} / 3 / 10) + std::chrono::hours(7);
    engine::DateTime::SetClock([instant] { return instant; });
    std::int64_t stamps[2];
    {
        ScopedTimeZone zone("Asia/Shanghai");
        stamps[0] = StaticUtlis::TimeStampNow();
    }
    {
        ScopedTimeZone zone("America/Los_Angeles");
        stamps[1] = StaticUtlis::TimeStampNow();
    }
    // The clock is shared by the whole process; left in place, it would freeze the time for later
    // tests.
    engine::DateTime::SetClock({});
    EXPECT_EQ(stamps[0], 1710054000);
    EXPECT_EQ(stamps[1], 1710054000);
}

// Shanghai is eight hours ahead, so 08:00:01 is 28801 seconds after the epoch when read as UTC and
// 1 second when read as local. A value without a kind must follow the local reading.
TEST(StaticUtlisTime, DateTimeToTimeStampReadsUnmarkedValuesAsLocal) {
    ScopedTimeZone zone("Asia/Shanghai");
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 1, 0, DateTimeKind::Utc)), 28801);
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 1, 0, DateTimeKind::Local)), 1);
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 1, 0)), 1);
    // Truncated toward zero, before the epoch too.
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(DateTime(1970, 1, 1, 0, 0, 1, 900, DateTimeKind::Utc)), 1);
    // This is 1.9 seconds before the epoch; rounding down would give -2.
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(DateTime(1969, 12, 31, 23, 59, 58, 100, DateTimeKind::Utc)), -1);
}

TEST(StaticUtlisTime, TimeStampToDateTimeGivesLocalTimeWithTheOffsetOfThatDay) {
    ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(StaticUtlis::ZeroTimeStampDateTime(), DateTime(1969, 12, 31, 19, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(StaticUtlis::ZeroTimeStampDateTime().Kind(), DateTimeKind::Local);
    // 2024-07-01 12:00 UTC is 08:00 summer time, not 07:00 with the winter offset of the epoch.
    EXPECT_EQ(StaticUtlis::TimeStampToDateTime(1719835200), DateTime(2024, 7, 1, 8, 0, 0, 0, DateTimeKind::Local));
    // The way back must apply the same summer offset, or the stamp would be an hour off.
    EXPECT_EQ(StaticUtlis::DateTimeToTimeStamp(StaticUtlis::TimeStampToDateTime(1719835200)), 1719835200);
}

// Two minutes across midnight are different days, while 23:59 and 00:00 of one date are the same
// day, so elapsed time plays no part.
TEST(StaticUtlisTime, SameDayComparesTheDatesAsTheyStand) {
    ScopedTimeZone zone("Asia/Shanghai");
    const DateTime beforeMidnight(2024, 5, 1, 23, 59, 0, 0, DateTimeKind::Local);
    const DateTime afterMidnight(2024, 5, 2, 0, 1, 0, 0, DateTimeKind::Local);
    EXPECT_FALSE(StaticUtlis::IsSameDay(beforeMidnight, afterMidnight));
    EXPECT_TRUE(StaticUtlis::IsSameDay(beforeMidnight, DateTime(2024, 5, 1, 0, 0, 0, 0, DateTimeKind::Local)));
    // 20:00 UTC on 1 May is already 2 May in Shanghai, but nothing is converted.
    const DateTime utcEvening(2024, 5, 1, 20, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_TRUE(StaticUtlis::IsSameDay(utcEvening, beforeMidnight));
    EXPECT_FALSE(StaticUtlis::IsSameDay(utcEvening.ToLocalTime(), beforeMidnight));
}

// The span is the second argument minus the first, so swapping them flips the sign. The int form
// cuts toward zero: -90.75 gives -90, not -91.
TEST(StaticUtlisTime, TimeSpansInSeconds) {
    const DateTime from(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    const DateTime to = from.AddSeconds(-90.75);
    EXPECT_DOUBLE_EQ(StaticUtlis::CalculateTimeSpanDoubleValue(from, to), -90.75);
    EXPECT_EQ(StaticUtlis::CalculateTimeSpanIntValue(from, to), -90);
    EXPECT_FLOAT_EQ(StaticUtlis::CalculateTimeSpanFloatValue(to, from), 90.75f);
    // Kinds are not converted: only the ticks count.
    EXPECT_DOUBLE_EQ(StaticUtlis::CalculateTimeSpanDoubleValue(from, from.WithKind(DateTimeKind::Local)), 0);
}

}  // namespace
