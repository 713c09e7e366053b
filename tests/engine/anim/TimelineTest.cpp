/*
 * Plays timelines built in code and checks which clip hooks, signals and stop events come out, in
 * which order and at which director time. A test fills the fixture's timeline and binds receivers
 * first, then calls Play and advances frames of 0.125 s. The custom clip's asset creates a
 * behaviour that writes its hooks to a journal shared through a global pointer, and the tests
 * compare that journal with exact strings. Those eighths are exact in binary, so times such as 1.5
 * s are hit without rounding.
 */
#include <memory>

#include "AnimFixture.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/timeline/PlayableDirector.h"
#include "engine/anim/timeline/SignalReceiver.h"
#include "engine/anim/timeline/TimelineTracks.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// The graph creates the behaviours, so they reach the running test's journal through this pointer.
// It must be set before a director plays, since Note writes through it unchecked.
std::vector<std::string>* hookJournal = nullptr;

// Journals its hooks with its director's time; stops the director when told to.
class CountDown : public PlayableBehaviour {
public:
    // Filled in by CountDownClip::CreatePlayable right after creation, before a hook can ask it
    // for the time.
    PlayableDirector* director = nullptr;
    bool stopOnPlay = false;
    // Static so that a test can read it without a handle on the behaviour; -1 means no frame has
    // been processed yet.
    static inline double lastLocalTime = -1.0;

    void OnGraphStart(Playable) override { Note("start"); }
    void OnBehaviourPlay(Playable p, const FrameData&) override {
        Note("play");
        // Stops the director from within its own evaluation, the case where tearing the graph down
        // at once would destroy the playable being called.
        if (stopOnPlay) p.GetGraph()->director().Stop();
    }
    void OnBehaviourPause(Playable, const FrameData&) override { Note("pause"); }
    void OnPlayableDestroy(Playable) override { Note("destroy"); }
    void ProcessFrame(Playable p, const FrameData&, Object*) override { lastLocalTime = p.GetTime(); }

private:
    void Note(const char* hook) {
        // Five characters keep three decimals for times below ten: 0.125000 becomes "0.125".
        hookJournal->push_back(std::string(hook) + "@" + std::to_string(director->time()).substr(0, 5));
    }
};

class CountDownClip : public PlayableAsset {
public:
    bool stopOnPlay = false;
    Playable CreatePlayable(PlayableGraph& graph, GameObject&) override {
        Playable p = ScriptPlayable<CountDown>::Create(graph);
        p.GetBehaviour<CountDown>()->director = &graph.director();
        // Copied when the graph is built, so a test has to set the flag on the asset before it
        // calls Play.
        p.GetBehaviour<CountDown>()->stopOnPlay = stopOnPlay;
        return p;
    }
};

class TimelineTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        hookJournal = &journal;
        CountDown::lastLocalTime = -1.0;
        object = GameObject::Create("stage");
        director = object->AddComponent<PlayableDirector>();
        director->playableAsset = &timeline;
    }
    void TearDown() override {
        // The base goes first because a graph still alive at the end of a test may journal its
        // destroy hook during teardown.
        AnimTest::TearDown();
        hookJournal = nullptr;
    }

    CountDownClip& CustomClip(double start, double duration) {
        auto track = std::make_unique<PlayableTrack>();
        track->name = "count";
        PlayableTrackClip clip;
        clip.start = start;
        clip.duration = duration;
        clip.asset = std::make_unique<CountDownClip>();
        // Taken before the moves below. They hand over ownership but leave the asset at the same
        // address, so the returned reference holds as long as the timeline keeps the clip.
        auto* asset = static_cast<CountDownClip*>(clip.asset.get());
        track->clips.push_back(std::move(clip));
        timeline.tracks.push_back(std::move(track));
        return *asset;
    }
    void Signals(std::vector<SignalEmitter> markers, const char* name = "signals") {
        auto track = std::make_unique<SignalTrack>();
        track->name = name;
        track->markers = std::move(markers);
        timeline.tracks.push_back(std::move(track));
    }

    TimelineAsset timeline;
    GameObject* object = nullptr;
    PlayableDirector* director = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(TimelineTest, ACustomClipIsPlayedWhilePlaybackIsInsideItAndDestroyedWhenTheDirectorStops) {
    CustomClip(1.0, 1.0);
    timeline.fixedDuration = 3.0;
    int stops = 0;
    // Journaling here as well shows the order at the end: the playable is destroyed while the time
    // is still 3, and listeners are told once it is back at 0.
    director->stopped().AddListener([&](PlayableDirector& d) {
        ++stops;
        journal.push_back("stopped@" + std::to_string(d.time()).substr(0, 5));
    });
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Playing);
    Frames(7);  // 0.875 s
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0.000"}));
    Frames(1);
    Frames(4);
    EXPECT_NEAR(CountDown::lastLocalTime, 0.5, 1e-9);  // 1.5 s: half a second into the clip
    Frames(12);  // to 3 s: the end of the timeline
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0.000", "play@1.000", "pause@2.000", "destroy@3.000",
                                                 "stopped@0.000"}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    Frames(4);
    EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, SignalsReachTheReceiversOfTheBoundObjectOnceAsPlaybackPassesThem) {
    Signals({{0.0, "begin"}, {1.5, "shake"}, {1.5, "light"}, {2.0, "end"}});
    GameObject* target = GameObject::Create("target");
    Gauge* gauge = target->AddComponent<Gauge>();
    SignalReceiver* receiver = target->AddComponent<SignalReceiver>();
    receiver->reactions.push_back({"shake", Ref<Component>(gauge), "Ping"});
    // An unknown method is reported as an error when the signal arrives; the later "end" signal
    // must still get through.
    receiver->reactions.push_back({"light", Ref<Component>(gauge), "NoSuchMethod"});
    std::vector<std::string> heard;
    // Uses the game clock. The result 0.125 shows that a signal at time 0 is sent by the first
    // frame and not inside Play.
    receiver->AddReaction("begin", [&] { heard.push_back("begin@" + std::to_string(Time::time()).substr(0, 5)); });
    receiver->AddReaction("end", [&] { heard.push_back("end"); });
    director->SetGenericBinding(timeline.outputs().at(0).streamName, target);

    director->Play();
    Frames(1);
    EXPECT_EQ(heard.size(), 1u);
    // Twelve frames in all land exactly on 1.5 s, and a signal at the very time reached counts as
    // passed.
    Frames(11);  // to 1.5 s
    EXPECT_EQ(gauge->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "has no method \"NoSuchMethod\""));
    Frames(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin@0.125", "end"}));
    EXPECT_EQ(gauge->calls.size(), 1u);
}

TEST_F(TimelineTest, JumpingTheTimeAndEvaluatingAppliesTracksButSendsNoSignals) {
    CustomClip(3.5, 1.0);
    Signals({{2.0, "skipped"}});
    auto animationTrack = std::make_unique<AnimationTrack>();
    animationTrack->name = "car_anim";
    auto clip = MoveClip("car_up", 2.0f);
    AnimationTrackClip span;
    span.start = 3.0;
    span.duration = 2.0;
    span.clip = clip.get();
    animationTrack->clips.push_back(std::move(span));
    timeline.tracks.push_back(std::move(animationTrack));
    GameObject* car = GameObject::Create("car");
    Animator* carAnimator = car->AddComponent<Animator>();
    for (const PlayableBinding& output : timeline.outputs()) {
        // The timeline also has outputs for the count and signal tracks, so the animator is bound
        // by name prefix.
        if (output.streamName.starts_with("car")) director->SetGenericBinding(output.streamName, carAnimator);
    }
    SignalReceiver* receiver = object->AddComponent<SignalReceiver>();
    bool skippedHeard = false;
    receiver->AddReaction("skipped", [&] { skippedHeard = true; });

    director->Play();
    Frames(1);
    // The jump from 0.125 to 4 passes the signal at 2 and lands inside both clips. The animation
    // clip began at 3, so its local time is 1 and the car stands at x 1.
    director->SetTime(4.0);  // as the stage's skip does
    director->Evaluate();
    EXPECT_FLOAT_EQ(car->transform()->localPosition().x, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0.000", "play@4.000"}));
    // One ordinary frame more shows that the skipped signal is not sent late either.
    Frames(1);
    EXPECT_FLOAT_EQ(car->transform()->localPosition().x, 1.125f);
    EXPECT_FALSE(skippedHeard);
}

TEST_F(TimelineTest, HoldStaysAtTheEndAndLoopStartsOverSendingSignalsAgain) {
    Signals({{0.5, "tick"}});
    timeline.fixedDuration = 1.0;
    // The signal track is left unbound here, and its signals reach a receiver on the director's
    // own object.
    SignalReceiver* receiver = object->AddComponent<SignalReceiver>();
    int ticks = 0;
    receiver->AddReaction("tick", [&] { ++ticks; });

    director->extrapolationMode = DirectorWrapMode::Hold;
    director->Play();
    // That is 1.5 s on a one-second timeline: the time is held at 1 and the state stays Playing.
    Frames(12);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->time(), 1.0);
    EXPECT_EQ(ticks, 1);

    director->Stop();
    director->extrapolationMode = DirectorWrapMode::Loop;
    director->Play();
    // The signal is passed at 0.5, 1.5 and 2.5 s of playback, three more ticks on top of the one
    // from Hold.
    Frames(20);  // 2.5 s
    EXPECT_EQ(ticks, 4);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
}

TEST_F(TimelineTest, PausingPausesTheClipAndResumingPlaysItAgain) {
    CustomClip(0.0, 2.0);
    director->Play();
    Frames(2);
    director->Pause();
    const double at = director->time();
    Frames(3);
    EXPECT_DOUBLE_EQ(director->time(), at);
    director->Resume();
    Frames(1);
    // There is a single start entry because resuming carries on with the same graph.
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0.000", "play@0.125", "pause@0.250", "play@0.375"}));
}

TEST_F(TimelineTest, AClipThatStopsItsDirectorWhilePlayedEndsTheGraphAfterTheEvaluation) {
    CustomClip(0.0, 1.0).stopOnPlay = true;
    int stops = 0;
    director->stopped().AddListener([&](PlayableDirector&) { ++stops; });
    director->Play();
    Frames(1);
    EXPECT_EQ(stops, 1);
    // The stop takes effect within the same frame, so pause and destroy carry the time of the play
    // hook.
    EXPECT_EQ(journal, (std::vector<std::string>{"start@0.000", "play@0.125", "pause@0.125", "destroy@0.125"}));
    Frames(2);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TimelineTest, DeactivatingADirectorStopsItAndACopyStartsStopped) {
    CustomClip(0.0, 5.0);
    GameObject* target = GameObject::Create("Canvas", object->transform());
    director->bindings.push_back({"count", Ref<Object>(target)});
    int stops = 0;
    director->stopped().AddListener([&](PlayableDirector&) { ++stops; });
    director->Play();
    Frames(2);

    PlayableDirector* copy = Object::Instantiate(*object)->GetComponent<PlayableDirector>();
    EXPECT_EQ(copy->state(), PlayState::Paused);
    // The copy's binding must point to its own child, not to the original's Canvas.
    EXPECT_EQ(copy->GetGenericBinding("count"), copy->transform()->Find("Canvas")->gameObject());

    // Takes effect at once: no frame is run before the checks.
    object->SetActive(false);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(journal.back(), "destroy@0.250");
}

TEST_F(TimelineTest, PlayingWithoutATimelineWarnsAndDoesNothing) {
    director->playableAsset = nullptr;
    director->Play();
    EXPECT_EQ(director->state(), PlayState::Paused);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no timeline to play"));
}
