/*
 * Runs coroutine tasks against the frame loop and checks when and on which thread they resume, how
 * results and exceptions reach an awaiting task, and what drops a task early. A task runs at once
 * to its first wait; the tests then step frames and read what it wrote through pointers. The
 * coroutine lambdas take their state as parameters, because parameters are copied into the
 * coroutine frame while captures stay in the closure, which for a temporary is gone after the
 * statement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// The main thread's id comes in as an argument, since asking for it after the wait would only name
// whichever thread resumed the task. The pointers must stay valid until then.
Task<> DelayThenMark(int ms, int* frameResumed, bool* onMainThread, std::thread::id main) {
    co_await Delay(ms);
    *frameResumed = Time::frameCount();
    *onMainThread = std::this_thread::get_id() == main;
}

// The inner task is held by value, so it lives in this frame for as long as the await lasts. If it
// throws, the exception leaves through co_await and nothing is multiplied.
Task<int> Twice(Task<int> inner) { co_return 2 * co_await inner; }

// Waiting first puts the throw in a later frame, after the caller has had the chance to await or
// discard the task.
Task<int> FailAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("lost wheel");
}

Task<int> Immediate(int v) { co_return v; }

}  // namespace

TEST_F(CoreTest, MillisecondDelayResumesOnTheMainThreadAtTheRightFrame) {
    // Virtual clock at 1/60 s a frame: 100 ms is over exactly at frame 6.
    int frame = -1;
    bool onMain = false;
    // Discarding the returned task does not stop it; the pending wait keeps it going.
    DelayThenMark(100, &frame, &onMain, std::this_thread::get_id());
    // Five frames are 83.3 ms, still short of the delay.
    Frames(5);
    EXPECT_EQ(frame, -1);
    Frames(1);
    EXPECT_EQ(frame, 6);
    EXPECT_TRUE(onMain);
}

TEST_F(CoreTest, RealTimeDelaysIgnoreTimeScaleAndGameWaitsDoNot) {
    Time::SetTimeScale(0.0f);
    bool real = false, game = false;
    [](bool* done) -> Task<> {
        co_await Delay(50);
        *done = true;
    }(&real);
    [](bool* done) -> Task<> {
        co_await WaitForSeconds(0.05f);
        *done = true;
    }(&game);
    // Ten frames are about 167 ms of real time, well past both waits, but at scale 0 no game time
    // has passed.
    Frames(10);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    Time::SetTimeScale(1.0f);
    // The game wait starts counting only now: four frames give 66.7 ms, enough for its 50 ms.
    Frames(4);
    EXPECT_TRUE(game);
}

// Waits that go on stay queued in order while others around them end, and a wait begun by a resumed task
// does not end in the same pass.
TEST_F(CoreTest, InterleavedDelaysEachResumeAtTheirOwnFrame) {
    std::vector<std::pair<int, int>> resumed;  // (task, frame)
    // The delays are taken by value because the list built at the call is gone by the time the
    // task resumes.
    auto waiter = [](int id, std::vector<int> delays, std::vector<std::pair<int, int>>* log) -> Task<> {
        for (int ms : delays) {
            co_await Delay(ms);
            log->emplace_back(id, Time::frameCount());
        }
    };
    // 1/60 s a frame: 20 ms ends at frame 2, 50 ms at 3, 100 ms at 6; task 3 waits again from frame 2.
    waiter(1, {100}, &resumed);
    waiter(2, {50}, &resumed);
    // The first wait ends at frame 2 (33.3 ms), so the second is due at 53.3 ms: frame 3 is at 50
    // ms and too early, frame 4 at 66.7 ms ends it.
    waiter(3, {20, 20}, &resumed);
    waiter(4, {100}, &resumed);
    Frames(8);
    // Tasks 1 and 4 end in the same frame and resume in the order they were started, although
    // tasks 2 and 3 left the queue between them.
    const std::vector<std::pair<int, int>> expected{{3, 2}, {2, 3}, {3, 4}, {1, 6}, {4, 6}};
    EXPECT_EQ(resumed, expected);
}

TEST_F(CoreTest, TaskRunsEagerlyUntilItsFirstWait) {
    int step = 0;
    auto t = [](int* s) -> Task<> {
        *s = 1;
        co_await NextFrame();
        *s = 2;
    }(&step);
    EXPECT_EQ(step, 1);
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(CoreTest, AwaitingATaskPassesValuesAndExceptions) {
    // The inner task is already complete when awaited, so no frame is needed before reading the
    // result.
    auto doubled = Twice(Immediate(21));
    EXPECT_EQ(doubled.Result(), 42) << "completes synchronously when nothing waits";

    std::string caught;
    [](std::string* out) -> Task<> {
        try {
            // The exception crosses two awaits: out of the failing task into Twice, then out of
            // Twice into this try block. Both hops happen in the one frame stepped below.
            co_await Twice(FailAfterAFrame());
        } catch (const std::exception& e) {
            *out = e.what();
        }
    }(&caught);
    Frames(1);
    EXPECT_EQ(caught, "lost wheel");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "lost wheel")) << "an awaiting task took the exception";
}

TEST_F(CoreTest, ExceptionInATaskIsLoggedAndEndsOnlyThatTask) {
    bool otherFinished = false;
    // With nobody awaiting it, the exception has nowhere to go but the log.
    FailAfterAFrame();  // discarded: fire and forget
    [](bool* done) -> Task<> {
        co_await NextFrame();
        co_await NextFrame();
        *done = true;
    }(&otherFinished);
    // The failure comes in the first frame; the second shows that the other task is still being
    // resumed after it.
    Frames(2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "lost wheel"));
    EXPECT_TRUE(otherFinished);
}

TEST_F(CoreTest, TaskWhoseOwnerIsDestroyedNeverResumes) {
    struct Counter : Component {
        int resumed = 0;
    };
    auto* owner = GameObject::Create("owner")->AddComponent<Counter>();
    bool reachedEnd = false;
    auto body = [](Counter* c, bool* end) -> Task<> {
        co_await WaitForSeconds(0.1f);
        ++c->resumed;  // would touch freed memory (and show under the sanitizer) if it ran
        *end = true;
    };
    body(owner, &reachedEnd).SetOwner(owner);
    // A nested task the owned one awaits is dropped with it.
    auto outer = [](Counter* c, bool* end, auto inner) -> Task<> {
        // The inner task gets no owner of its own. It is dropped because the frame awaiting it is.
        co_await inner(c, end);
        *end = true;
    };
    Task<> nested = outer(owner, &reachedEnd, body);
    nested.SetOwner(owner);
    // One frame is 16.7 ms of the 0.1 s wait, so both tasks are still suspended when the owner
    // goes.
    Frames(1);
    Object::Destroy(owner->gameObject());
    Frames(20);
    EXPECT_FALSE(reachedEnd);
    EXPECT_TRUE(nested.IsCanceled());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << "dropping is not an error";
}

TEST_F(CoreTest, CoroutinesStopWithTheirComponent) {
    struct Blinker : Component {
        int ticks = 0;
        // The loop has no exit, so the coroutine ends only when something stops it.
        Task<> Blink() {
            for (;;) {
                co_await WaitForSeconds(0.05f);
                ++ticks;
            }
        }
    };
    GameObject* go = GameObject::Create("blinker");
    auto* b = go->AddComponent<Blinker>();
    b->StartCoroutine(b->Blink());
    // Seven frames are about 0.117 s, room for two waits of 0.05 s.
    Frames(7);
    const int beforeDeactivate = b->ticks;
    EXPECT_GE(beforeDeactivate, 2);
    // No frame runs between the two calls, so the stop happens in the deactivation itself, and
    // activating again does not bring the coroutine back.
    go->SetActive(false);
    go->SetActive(true);
    Frames(12);
    EXPECT_EQ(b->ticks, beforeDeactivate) << "deactivating the object stops its coroutines";

    // The handle picks out this one coroutine; the component stays alive and active.
    Coroutine kept = b->StartCoroutine(b->Blink());
    Frames(4);
    b->StopCoroutine(kept);
    const int afterStop = b->ticks;
    Frames(12);
    EXPECT_EQ(b->ticks, afterStop);

    b->StartCoroutine(b->Blink());
    // A single frame leaves the 0.05 s wait pending when the component is destroyed.
    Frames(1);
    Object::Destroy(b);
    Frames(12);  // resuming would touch the freed component
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(CoreTest, StartCoroutineOnInactiveObjectIsAnError) {
    struct Host : Component {
        bool ran = false;
        Task<> Later() {
            co_await NextFrame();
            ran = true;
        }
    };
    GameObject* go = GameObject::Create("host");
    auto* h = go->AddComponent<Host>();
    go->SetActive(false);
    // Later() has already run to its first wait when StartCoroutine receives the task, so refusing
    // it must also keep that wait from resuming.
    h->StartCoroutine(h->Later());
    Frames(2);
    EXPECT_FALSE(h->ran);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "inactive"));
}

TEST_F(CoreTest, CompletionSourceResumesOnTheNextTaskPhaseNotInsideSetResult) {
    TaskCompletionSource<int> source;
    int got = 0;
    [](Task<int> t, int* out) -> Task<> { *out = co_await t; }(source.Task(), &got);
    // Setting the result completes the source at once but leaves the awaiting task suspended, so
    // no foreign code runs inside this call.
    source.SetResult(7);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(source.Task().IsCompleted());
    Frames(1);
    EXPECT_EQ(got, 7);
    // The first result stands; a second attempt reports false and changes nothing.
    EXPECT_FALSE(source.TrySetResult(8));
}

TEST_F(CoreTest, CompletionSourceSetFromAWorkerThreadResumesOnTheMainThread) {
    TaskCompletionSource<std::string> source;
    std::string got;
    std::thread::id resumedOn;
    [](Task<std::string> t, std::string* out, std::thread::id* on) -> Task<> {
        *out = co_await t;
        *on = std::this_thread::get_id();
    }(source.Task(), &got, &resumedOn);
    // A captured copy is const in this lambda, hence the further copy that sets the result. Copies
    // share one state, which is how the value reaches the task awaiting the original.
    std::thread worker([source] { TaskCompletionSource<std::string>(source).SetResult("pong"); });
    // Joining first makes the next check certain: the result has been set, yet the main thread
    // does not see it as completed.
    worker.join();
    EXPECT_FALSE(source.Task().IsCompleted()) << "the main thread sees it at its next task phase";
    Frames(1);
    EXPECT_EQ(got, "pong");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(CoreTest, WhenAnyGivesTheFirstToFinishAndWhenAllWaitsForEvery) {
    TaskCompletionSource<int> slow, fast;
    int first = -1;
    bool all = false;
    // Both lambdas await tasks from the same two sources, so one result has to wake more than one
    // waiter.
    [](Task<int> a, Task<int> b, int* out) -> Task<> { *out = co_await WhenAny(a, b); }(slow.Task(), fast.Task(),
                                                                                           &first);
    [](Task<int> a, Task<int> b, bool* out) -> Task<> {
        co_await WhenAll(a, b);
        *out = true;
    }(slow.Task(), fast.Task(), &all);
    fast.SetResult(1);
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(all);
    slow.SetResult(2);
    Frames(1);
    EXPECT_TRUE(all);

    // The answer is a position, not a value: Immediate(1) yields 1, but it stands at index 0.
    EXPECT_EQ(WhenAny(Immediate(1), Immediate(2)).Result(), 0) << "lowest index when several are done";
}

TEST_F(CoreTest, WaitsResumeInTheirPhases) {
    std::vector<std::string> order;
    struct Marker : Component {
        std::vector<std::string>* order;
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late"); }
        void FixedUpdate() override { order->push_back("fixed"); }
    };
    GameObject::Create("m")->AddComponent<Marker>()->order = &order;
    Frames(1);
    // Drops the entries of the first frame, so the expected list starts with the two steps below.
    order.clear();
    [](std::vector<std::string>* o) -> Task<> {
        co_await NextFixedUpdate();
        o->push_back("after fixed");
        co_await EndOfFrame();
        o->push_back("end of frame");
        co_await NextFrame();
        o->push_back("next frame");
    }(&order);
    // The first frame left 1/60 s towards the fixed step. Adding 0.02 s makes 0.0367 s, one step
    // with 0.0167 s over; the next 0.001 s brings that to 0.0177 s, too little for another.
    Runtime::Step(0.02);
    Runtime::Step(0.001);
    // The NextFrame wait resumes after Update and before LateUpdate, and EndOfFrame after both.
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "after fixed", "update", "late", "end of frame", "update",
                                               "next frame", "late"}));
}

TEST_F(CoreTest, WaitUntilChecksEveryTaskPhase) {
    int counter = 0;
    bool done = false;
    [](int* c, bool* d) -> Task<> {
        co_await WaitUntil([c] { return *c >= 3; });
        *d = true;
    }(&counter, &done);
    // The counter reaches 3 just before the third frame, and the task resumes in that same frame.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(done);
        ++counter;
        Frames(1);
    }
    EXPECT_TRUE(done);
}

TEST_F(CoreTest, ResetDestroysPendingFramesWithoutResuming) {
    bool resumed = false;
    // Lives in the coroutine frame, so its destructor tells when the frame is destroyed even if
    // the code after the wait never runs.
    struct Guard {
        bool* destroyed;
        ~Guard() { *destroyed = true; }
    };
    bool frameDestroyed = false;
    [](bool* r, bool* d) -> Task<> {
        Guard g{d};
        co_await WaitForSeconds(1.0f);
        *r = true;
    }(&resumed, &frameDestroyed);
    Runtime::Reset();
    EXPECT_TRUE(frameDestroyed);
    Frames(100);
    EXPECT_FALSE(resumed);
}

namespace {

// A plain type stands for a temporary here and a type with & for a named object, because
// forwarding keeps that difference. An unsuitable condition makes this false instead of breaking
// the build.
template <class Condition>
concept Waitable = requires(Condition&& c) { WaitUntil(std::forward<Condition>(c)); };

Task<> WaitOnFlag(std::shared_ptr<bool> flag) {
    // Naming the closure places it in the coroutine frame, where it holds its share of the flag
    // until the frame is destroyed.
    auto waiting = [flag] { return *flag; };
    co_await WaitWhile(waiting);
}

}  // namespace

// g++ 12 releases what a temporary capturing closure owns twice when it stands in a co_await expression (the
// sanitizer shows the freed count); the condition waits take an owning condition only by name, and a named one
// releases what it holds once, whether its wait ends, is dropped with its owner or goes with a reset.
TEST_F(CoreTest, AConditionThatOwnsSomethingIsTakenByNameAndReleasedOnce) {
    auto flag = std::make_shared<bool>(true);
    auto owning = [flag] { return *flag; };
    static_assert(!Waitable<decltype(owning)>, "an owning temporary is refused");
    static_assert(Waitable<decltype(owning)&> && Waitable<const decltype(owning)&>);
    // Copies a bare pointer, so destroying the closure releases nothing and the use count does not
    // change.
    auto pointing = [p = flag.get()] { return *p; };
    static_assert(Waitable<decltype(pointing)>, "one that owns nothing is taken in place");

    struct Owner : Component {};
    auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
    Task<> ends = WaitOnFlag(flag);
    owner->StartCoroutine([](std::shared_ptr<bool> f) -> Task<> { co_await WaitOnFlag(f); }(flag));
    WaitOnFlag(flag);
    Frames(2);
    // The flag is still true, so the owned task and the one it awaits are dropped in the middle of
    // their wait.
    Object::Destroy(owner->gameObject());
    Frames(2);
    *flag = false;
    // With the flag false, the two waits that have no owner end normally.
    Frames(2);
    EXPECT_TRUE(ends.IsCompletedSuccessfully());
    *flag = true;
    // A fresh wait, still suspended when the reset destroys its frame.
    WaitOnFlag(flag);
    Frames(1);
    Runtime::Reset();
    // A frame that kept its share would raise this count, and a share released twice would lower
    // it.
    EXPECT_EQ(flag.use_count(), 2);  // this test's and the condition `owning`
}
