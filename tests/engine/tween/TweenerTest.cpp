/*
 * Checks single tweens: easing, loops, callbacks, killing, pausing and replaying, speed and
 * relative values, the two clocks, and changes made from inside callbacks. Most tests tween the
 * fixture's value, move the clock by hand with Step and compare the value with the one worked out
 * for that time. Easing and loop kinds are driven from tables, so a new kind is covered by adding
 * a row. The clearing between parts matters, because a tween still running would go on writing to
 * the same value.
 */
#include <cmath>
#include <limits>

#include "TweenFixture.h"

using namespace engine;

namespace {

// One row for an ease: the eased share expected after 25, 50 and 80 percent of the duration.
struct EaseCase {
    Ease ease;
    float at25;
    float at50;
    float at80;
};

// Reference values from the standard easing formulas.
const EaseCase easeCases[] = {
    {Ease::Linear, 0.250000f, 0.500000f, 0.800000f},     {Ease::InSine, 0.076120f, 0.292893f, 0.690983f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.951057f},    {Ease::InOutSine, 0.146447f, 0.500000f, 0.904508f},
    {Ease::InQuad, 0.062500f, 0.250000f, 0.640000f},     {Ease::OutQuad, 0.437500f, 0.750000f, 0.960000f},
    {Ease::InOutQuad, 0.125000f, 0.500000f, 0.920000f},  {Ease::InCubic, 0.015625f, 0.125000f, 0.512000f},
    {Ease::OutCubic, 0.578125f, 0.875000f, 0.992000f},   {Ease::InOutCubic, 0.062500f, 0.500000f, 0.968000f},
    {Ease::InQuart, 0.003906f, 0.062500f, 0.409600f},    {Ease::OutQuart, 0.683594f, 0.937500f, 0.998400f},
    {Ease::InOutQuart, 0.031250f, 0.500000f, 0.987200f}, {Ease::InExpo, 0.005524f, 0.031250f, 0.250000f},
    {Ease::OutExpo, 0.823223f, 0.968750f, 0.996094f},    {Ease::InOutExpo, 0.015625f, 0.500000f, 0.992188f},
    {Ease::InCirc, 0.031754f, 0.133975f, 0.400000f},     {Ease::OutCirc, 0.661438f, 0.866025f, 0.979796f},
    {Ease::InOutCirc, 0.066987f, 0.500000f, 0.958258f},  {Ease::InBack, -0.064137f, -0.087698f, 0.294198f},
    {Ease::OutBack, 0.817410f, 1.087697f, 1.046451f},    {Ease::InOutBack, -0.099682f, 0.500000f, 1.092556f},
    {Ease::InBounce, 0.027344f, 0.234375f, 0.697500f},   {Ease::OutBounce, 0.472656f, 0.765625f, 0.940000f},
    {Ease::InOutBounce, 0.117188f, 0.500000f, 0.886250f},
};

}  // namespace

TEST_F(TweenTest, EveryEaseGivesItsCurveAtKnownTimesAndEndsOnTheEndValue) {
    for (const EaseCase& c : easeCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        value = 0.0f;
        // The tween lasts 2 s, so the steps below stop at 0.5, 1.0, 1.6 and 2.0 s, which are
        // shares of 0.25, 0.5, 0.8 and 1. InQuad at 0.8, for example, gives 0.8 * 0.8 = 0.64.
        FloatTo(1.0f, 2.0f).SetEase(c.ease);
        Step(0.5f);
        EXPECT_NEAR(value, c.at25, 1e-5f);
        Step(0.5f);
        EXPECT_NEAR(value, c.at50, 1e-5f);
        Step(0.6f);
        EXPECT_NEAR(value, c.at80, 1e-5f);
        Step(0.4f);
        EXPECT_FLOAT_EQ(value, 1.0f);
    }
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndACurveCanEase) {
    FloatTo(1.0f, 1.0f);
    Step(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(value, 0.75f);

    // A curve over 0..2 s read as the eased share: halfway through the tween reads the curve at 1 s.
    engine::detail::TweenManager::Instance().Clear();
    value = 0.0f;
    FloatTo(10.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 0.5f));
    Step(0.5f);
    // The curve rises from 0 to 0.5 over its 2 s and reads 0.25 at 1 s, so the value is a quarter
    // of 10.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    Step(0.5f);
    // A curve also decides the last value: this one ends on 0.5, so the tween ends on 5 and not on
    // its end value of 10.
    EXPECT_NEAR(value, 5.0f, 1e-4f);
}

namespace {

// One row for a loop kind; a negative loop count means without end.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // Values of a linear 0 -> 10 tween of 1 s per loop after 0.5, 1.0, 1.5, 2.5, 3.0 and 4.0 s.
    float expected[6];
};

// On a loop's border the next loop already counts, so an unfinished restart reads 0 at 1.0 s and
// not 10. A finished tween holds its last value: 10 for restart, and 0 for a yoyo of two loops,
// whose second loop runs back. Incremental loops start where the one before ended, so 1.5 s gives
// 10 + 5 = 15.
const LoopCase loopCases[] = {
    {"restart", 3, LoopType::Restart, {5, 0, 5, 5, 10, 10}},
    {"yoyo", 3, LoopType::Yoyo, {5, 10, 5, 5, 10, 10}},
    {"yoyo even", 2, LoopType::Yoyo, {5, 10, 5, 0, 0, 0}},
    {"incremental", 3, LoopType::Incremental, {5, 10, 15, 25, 30, 30}},
    {"restart for ever", -1, LoopType::Restart, {5, 0, 5, 5, 0, 0}},
    {"yoyo for ever", -1, LoopType::Yoyo, {5, 10, 5, 5, 10, 0}},
    {"incremental for ever", -1, LoopType::Incremental, {5, 10, 15, 25, 30, 40}},
};

}  // namespace

TEST_F(TweenTest, LoopKindsGiveTheirValuesAtKnownTimes) {
    const float times[6] = {0.5f, 1.0f, 1.5f, 2.5f, 3.0f, 4.0f};
    for (const LoopCase& c : loopCases) {
        SCOPED_TRACE(c.name);
        // The endless tween of the row before would go on writing to the value and counting into a
        // steps variable that no longer exists.
        engine::detail::TweenManager::Instance().Clear();
        value = 0.0f;
        int steps = 0;
        Tweener t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        float now = 0.0f;
        for (int i = 0; i < 6; ++i) {
            // The times count from the start of the tween, so each step covers just the difference
            // to the one before.
            Step(times[i] - now);
            now = times[i];
            EXPECT_NEAR(value, c.expected[i], 1e-4f) << "at " << now;
        }
        // By 4.0 s an endless tween of 1 s loops has finished four of them, while the others stop
        // at their own count.
        EXPECT_EQ(steps, c.loops < 0 ? 4 : c.loops);
        EXPECT_EQ(t.IsActive(), c.loops < 0);
    }
}

TEST_F(TweenTest, CallbacksComeInOrderAndTheStartIsReadAfterTheDelay) {
    value = 3.0f;
    Tweener t = FloatTo(5.0f, 1.0f)
                    .SetEase(Ease::Linear)
                    .SetDelay(0.5f)
                    .SetLoops(2)
                    .OnStart([&] { events.push_back("start " + std::to_string(value)); })
                    .OnUpdate([&] { events.push_back("update"); })
                    .OnStepComplete([&] { events.push_back("step"); })
                    .OnComplete([&] { events.push_back("complete"); });
    Step(0.2f);
    value = 1.0f;  // still in the delay: the tween starts from here
    Step(0.2f);
    EXPECT_TRUE(events.empty());
    // 1.0 s in all, half a second past the delay: halfway from 1 to 5 is 3.
    Step(0.6f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    // This one step takes in the end of both loops. It logs a step for each loop, but a single
    // update before them and a single complete after them.
    Step(1.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start 1.000000", "update", "update", "step", "step", "complete"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillingWithCompletionEndsOnTheEndValueThenCompletes) {
    Tweener completed = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        events.push_back("update " + std::to_string(static_cast<int>(value)));
    }).OnComplete([&] { events.push_back("complete"); });
    Step(0.3f);
    // Completing writes the end value first and reports it as an update, so a complete callback
    // already sees 10.
    completed.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"update 3", "update 10", "complete"}));
    EXPECT_FALSE(completed.IsActive());

    events.clear();
    value = 0.0f;
    Tweener dropped = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("complete"); });
    Step(0.3f);
    dropped.Kill();
    Step(1.0f);
    // A plain kill leaves the value where the last step put it and fires no complete callback.
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_TRUE(events.empty());
    // A killed tween's handle stays usable and does nothing.
    dropped.Restart();
    dropped.Play();
    dropped.Kill(true);
    Step(1.0f);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
}

TEST_F(TweenTest, InfiniteLoopsCannotBeCompletedButCanBeKilled) {
    Tweener t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { events.push_back("complete"); });
    Step(0.5f);
    // A tween without end has no last value to jump to, so this works as a plain kill and the
    // value stays at 5.
    t.Kill(true);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PausedTweensHoldAndKeptTweensReplayAfterChangingValues) {
    // Without auto kill the tween stays active after its end, which is what lets it be restarted
    // below.
    Tweener t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.5f);
    t.Pause();
    // Time that passes during a pause is not made up for after Play.
    Step(5.0f);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    t.Play();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // A kept tween at its end is active and complete, yet not playing.
    EXPECT_FALSE(t.IsPlaying());

    // A kept tween takes new values and replays from the new start.
    t.Pause().ChangeValues(2.0f, 4.0f).Restart();
    // The restart writes the new start value at once, before the clock moves.
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(0.5f);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    // The true takes the current value, 3, as the new start. The time already played, 0.5 s, is
    // kept and does not start again from zero.
    t.ChangeEndValue(0.0f, true);
    Step(0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-4f);  // from 3 to 0, three quarters of the way at 0.75 s
}

TEST_F(TweenTest, SpeedBasedRelativeAndIntTweens) {
    value = 2.0f;
    // Speed based, the 4 is units a second and not a duration. Relative, the 10 is a distance, so
    // the value runs from 2 to 12 and needs 10 / 4 = 2.5 s; after 1 s it is at 6.
    Tweener t = FloatTo(10.0f, 4.0f).SetEase(Ease::Linear).SetSpeedBased().SetRelative();
    Step(1.0f);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.5f);

    int count = 0;
    std::vector<int> seen;
    Tweens::To([&] { return count; }, [&](int v) { count = v; seen.push_back(v); }, 10, 2.0f).SetEase(Ease::Linear);
    // The exact values are 1.25, 2.5, 3.75, 5, 6.25, 7.5, 8.75 and 10, each rounded to a whole
    // number before the setter gets it.
    for (int i = 0; i < 8; ++i) Step(0.25f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));  // 2.5 and 7.5 round half to even
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheGameClock) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is game time and the second real time, so just the unscaled tween sees
    // the half second.
    Tweens::Update(0.0f, 0.5f);  // time scale 0
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, ACallbackMayKillTweensAndMakeNewOnes) {
    Tweener other = FloatTo(10.0f, 1.0f);
    float second = 0.0f;
    // The callback runs in the middle of an update, so both the kill and the new tween change the
    // set of tweens while it is being worked through.
    FloatTo(10.0f, 0.1f).OnComplete([&] {
        other.Kill();
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.2f);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FLOAT_EQ(second, 0.0f);  // made during the update: starts with the next one
    Step(0.5f);
    EXPECT_NEAR(second, 0.5f, 1e-4f);

    // A reset from a callback empties the list under the running tween: it ends its step, the rest do not move.
    float untouched = 0.0f;
    // This tween is made before the untouched one and runs first, so its reset comes before the
    // other has had a turn.
    FloatTo(10.0f, 1.0f).OnUpdate([] { engine::detail::TweenManager::Instance().Clear(); });
    Tweens::To([&] { return untouched; }, [&](float v) { untouched = v; }, 1.0f, 1.0f);
    Step(0.1f);
    EXPECT_EQ(engine::detail::TweenManager::Instance().PlayingCount(), 0);
    EXPECT_FLOAT_EQ(untouched, 0.0f);
}
