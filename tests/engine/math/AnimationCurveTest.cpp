/*
 * Builds curves from keyframes, given as time, value, in tangent and out tangent, and checks
 * Evaluate between, on and outside the keys. Evaluate first maps the time into the key range by
 * the wrap mode, then blends the two keys around it with a cubic Hermite. The last test edits
 * keys, where the rule is that they stay sorted by time with no time used twice, so an index can
 * change after any edit.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

TEST(AnimationCurve, LinearAndEaseInOut) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(5 * t, linear.Evaluate(t), 1e-5f) << t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 8);
    // Flat tangents at both ends give 3t² - 2t³. At 0.25 that is 0.1875 - 0.03125 = 0.15625, times
    // 8.
    EXPECT_FLOAT_EQ(4, ease.Evaluate(0.5f));
    EXPECT_FLOAT_EQ(8 * 0.15625f, ease.Evaluate(0.25f));

    const AnimationCurve constant = AnimationCurve::Constant(0, 5, 3);
    EXPECT_FLOAT_EQ(3, constant.Evaluate(2.2f));
}

TEST(AnimationCurve, HermiteUsesTangentsScaledBySegmentLength) {
    // Out slope 2 leaving the first key, flat arriving at the second.
    const AnimationCurve curve({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)});
    // At the middle a Hermite segment is the mean of the two values plus an eighth of the tangent
    // difference: 0.5 + 2 / 8 = 0.75.
    EXPECT_FLOAT_EQ(0.75f, curve.Evaluate(0.5f));
    // The same shape stretched over 2 s keeps the slope per second, so the middle rises more.
    const AnimationCurve stretched({Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)});
    // The out slope is multiplied by the 2 s length, so it counts as 4: 0.5 + 4 / 8 = 1.
    EXPECT_FLOAT_EQ(1.0f, stretched.Evaluate(1.0f));
    // Three keys: each segment uses its own pair.
    const AnimationCurve three({Keyframe(0, 0), Keyframe(1, 10), Keyframe(3, 0)});
    EXPECT_FLOAT_EQ(5, three.Evaluate(0.5f));
    EXPECT_FLOAT_EQ(10, three.Evaluate(1));
    EXPECT_FLOAT_EQ(5, three.Evaluate(2));
}

TEST(AnimationCurve, InfiniteTangentIsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on either side of a segment is enough: the first has it leaving key 0,
    // the second arriving at key 2. The earlier value holds until the next key's exact time.
    const AnimationCurve curve({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0), Keyframe(2, 9, inf, 0)});
    EXPECT_EQ(1, curve.Evaluate(0.99f));
    EXPECT_EQ(5, curve.Evaluate(1));
    EXPECT_EQ(5, curve.Evaluate(1.5f));
    EXPECT_EQ(9, curve.Evaluate(2));
}

TEST(AnimationCurve, WrapModes) {
    // The range is 2 s long and starts at 1. Loop at 0.5 is 0.5 before the start, so it wraps to
    // 2.5 and gives 7.5. PingPong at 3.5 is 0.5 past the end, so it folds back to 2.5, again 7.5.
    struct Case {
        WrapMode mode;
        float time;
        float value;
    };
    // Linear from (1, 0) to (3, 10): 5 per second.
    const Case cases[] = {
        {WrapMode::Clamp, 0, 0},        {WrapMode::Clamp, 5, 10},       {WrapMode::ClampForever, 5, 10},
        {WrapMode::Loop, 4, 5},         {WrapMode::Loop, 0.5f, 7.5f},   {WrapMode::Loop, 7.5f, 2.5f},
        {WrapMode::PingPong, 3.5f, 7.5f}, {WrapMode::PingPong, 4.5f, 2.5f}, {WrapMode::PingPong, 0.5f, 2.5f},
        {WrapMode::PingPong, -1.5f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.time);
        AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 10);
        // Both modes are set because the cases lie on both sides of the keys: preWrapMode rules
        // before the first key, postWrapMode after the last.
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(c.value, curve.Evaluate(c.time), 1e-4f);
    }
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(0, AnimationCurve().Evaluate(1));
    EXPECT_EQ(4, AnimationCurve({Keyframe(2, 4)}).Evaluate(-10));
    // Two keys at one time leave a range of zero length, where a plain modulo would give NaN. Only
    // a finite result is required, not which key wins.
    AnimationCurve looped({Keyframe(1, 4), Keyframe(1, 6)});
    looped.postWrapMode = WrapMode::Loop;
    EXPECT_TRUE(std::isfinite(looped.Evaluate(3)));
    EXPECT_EQ(0, AnimationCurve::Linear(0, 0, 1, 1).Evaluate(std::nanf("")));
}

TEST(AnimationCurve, KeyEditingKeepsKeysSorted) {
    AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0)});
    EXPECT_EQ(0, curve[0].time);
    EXPECT_EQ(1, curve.AddKey(1, 10));
    // Time 1 is taken, so nothing is added and -1 comes back instead of an index.
    EXPECT_EQ(-1, curve.AddKey(1, 99));
    EXPECT_EQ(3, curve.AddKey(Keyframe(3, 30)));
    EXPECT_EQ(4, curve.length());

    // Key 0 moves past the others and lands last.
    EXPECT_EQ(3, curve.MoveKey(0, Keyframe(5, 50)));
    EXPECT_EQ(1, curve[0].time);
    EXPECT_EQ(50, curve.keys().back().value);
    // Onto a taken time: keeps its old time and takes the new value.
    EXPECT_EQ(0, curve.MoveKey(0, Keyframe(2, 11)));
    EXPECT_EQ(1, curve[0].time);
    EXPECT_EQ(11, curve[0].value);

    curve.RemoveKey(0);
    EXPECT_EQ(3, curve.length());
    EXPECT_EQ(2, curve[0].time);
    // Three keys remain, so index 3 is the first one past the end.
    EXPECT_THROW(curve.RemoveKey(3), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
    EXPECT_THROW(curve[7], std::out_of_range);
}

}  // namespace
}  // namespace engine
