/*
 * Checks how a sequence lays its children on one timeline and plays them as a unit: placing,
 * loops, easing, pausing, killing and restarting. The tests build a sequence, move the clock with
 * Step and compare the children's values with those worked out for that time; where order matters,
 * callbacks write names into the fixture's event list. Children are added before the first step,
 * since a started sequence refuses them.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {

// A linear float tween that logs its start and completion.
struct Track {
    float value = 0.0f;
    // The callbacks hold this object and the log by reference, so both must outlive the tween; the
    // name is copied into them.
    Tweener To(float end, float duration, std::vector<std::string>& log, std::string name) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([&log, name] { log.push_back(name + " start"); })
            .OnComplete([&log, name] { log.push_back(name + " end"); });
    }
};

}  // namespace

TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndCallbacksOnOneTimeline) {
    Track a, b, c, d;
    // The times come out as a 0 to 1 s, b 0 to 2 s beside it, c 0.5 to 1.5 s, then a gap up to 2.5
    // s where the callback sits. The delay of d counts as part of its place, so d moves from 2.75
    // to 3.75 s, which is the whole length.
    Sequence s = Tweens::Sequence()
                     .Append(a.To(10.0f, 1.0f, events, "a"))
                     .Join(b.To(20.0f, 2.0f, events, "b"))
                     .Insert(0.5f, c.To(4.0f, 1.0f, events, "c"))
                     .AppendInterval(0.5f)
                     .AppendCallback([&] { events.push_back("callback"); })
                     .Append(d.To(1.0f, 1.0f, events, "d").SetDelay(0.25f))
                     .InsertCallback(0.25f, [&] { events.push_back("early"); })
                     .OnComplete([&] { events.push_back("sequence end"); });
    EXPECT_FLOAT_EQ(s.Duration(), 3.75f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(a.value, 7.5f);
    // b is 0.75 s into its 2 s, so 20 * 0.375 = 7.5; c is 0.25 s into its 1 s, so 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(b.value, 7.5f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    for (int i = 0; i < 7; ++i) Step(0.25f);  // 2.5 s: b ended at 2 s, the callback came, d waits for its delay
    EXPECT_FLOAT_EQ(a.value, 10.0f);
    EXPECT_FLOAT_EQ(b.value, 20.0f);
    EXPECT_FLOAT_EQ(c.value, 4.0f);
    EXPECT_FLOAT_EQ(d.value, 0.0f);
    Step(2.0f);
    EXPECT_FLOAT_EQ(d.value, 1.0f);
    // Ends are logged by time and not by the order of adding: c ends at 1.5 s, before b at 2 s.
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "b start", "early", "c start", "a end", "c end", "b end",
                                                "callback", "d start", "d end", "sequence end"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceStepsStartWhereThePreviousEndedAndRestartLoopsReplayThem) {
    int callbacks = 0;
    Sequence s = Tweens::Sequence()
                     .Append(FloatTo(4.0f, 1.0f).SetEase(Ease::Linear))
                     .Append(FloatTo(0.0f, 1.0f).SetEase(Ease::Linear))
                     .InsertCallback(0.0f, [&] { ++callbacks; })
                     .SetLoops(2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 2.0f);  // the second step runs from 4 (where the first ended) down to 0
    Step(1.0f);                    // into the second loop: 0 -> 4 again
    EXPECT_FLOAT_EQ(value, 2.0f);
    // The callback at time 0 fires once for each loop started, and the second loop began at 2 s.
    EXPECT_EQ(callbacks, 2);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackAndIncrementalCarriesOn) {
    Tweens::Sequence().Append(FloatTo(10.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(-1, LoopType::Yoyo);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // At 1.25 s the yoyo is a quarter of the way back from 10; at 2.25 s it is a quarter into the
    // third loop, going forward again.
    Step(0.75f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 2.5f);

    // The yoyo never ends by itself, so it is dropped before the next part.
    engine::detail::TweenManager::Instance().Clear();
    float angle = 0.0f;
    Tweens::Sequence()
        .Append(Tweens::To([&] { return angle; }, [&](float v) { angle = v; }, 90.0f, 1.0f).SetEase(Ease::Linear).SetRelative())
        .SetLoops(-1, LoopType::Incremental);
    // Two full loops of 90 and half of a third: 180 + 45 = 225.
    Step(2.5f);
    EXPECT_FLOAT_EQ(angle, 225.0f);
}

TEST_F(TweenTest, SequenceEaseShapesItsTimeAndPauseHoldsIt) {
    Sequence s = Tweens::Sequence().Append(FloatTo(1.0f, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad).Pause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    s.Play();
    Step(0.5f);
    // The paused half second does not count. At half its length InQuad gives the sequence 0.5 *
    // 0.5 = 0.25 of its time, and the linear child shows that directly.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, KillingASequenceWithCompletionFinishesEveryChild) {
    Track a, b;
    Sequence s = Tweens::Sequence().Append(a.To(1.0f, 1.0f, events, "a")).Append(b.To(2.0f, 1.0f, events, "b"));
    Step(0.5f);
    // Completion also runs b, which had not begun, so its start and end are both logged, after the
    // end of a.
    s.Kill(true);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a end", "b start", "b end"}));

    // Killed without completing: the children stop where they are, and a killed sequence never plays again.
    Track c;
    Tweener child = c.To(1.0f, 1.0f, events, "c");
    Sequence t = Tweens::Sequence().Append(child);
    Step(0.5f);
    t.Kill();
    t.Play();
    Step(1.0f);
    EXPECT_FLOAT_EQ(c.value, 0.5f);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(TweenTest, SequenceRefusesChildrenOnceStartedAndTweensAlreadyNested) {
    Tweener inner = FloatTo(1.0f, 1.0f);
    Sequence s = Tweens::Sequence().Append(inner);
    Tweens::Sequence().Append(inner);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "only a new, unstarted tween"));
    Step(0.1f);
    s.Append(FloatTo(2.0f, 1.0f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "before the sequence starts"));
    // The refused tween adds nothing: the length stays that of the first child.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(TweenTest, AKeptSequenceRestartsWithANewDelayFromItsStartValues) {
    Track a;
    Sequence s = Tweens::Sequence().Append(a.To(4.0f, 1.0f, events, "a")).SetAutoKill(false);
    Step(1.5f);
    EXPECT_FLOAT_EQ(a.value, 4.0f);
    EXPECT_TRUE(s.IsComplete());
    // Cleared so that the list at the end shows only the second run, in which the start callback
    // fires again.
    events.clear();

    s.SetDelay(0.5f).Restart();
    EXPECT_FLOAT_EQ(a.value, 0.0f);  // back at the start at once, held there through the delay
    Step(0.4f);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    // 0.75 s after the restart, 0.25 s of it past the delay: a quarter of the way to 4.
    Step(0.35f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    Step(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a start", "a end"}));
}
