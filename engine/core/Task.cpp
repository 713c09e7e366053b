#include "engine/core/Task.h"

#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {
namespace {

PromiseBase* liveFrames = nullptr;
bool resetting = false;

struct TimedEntry {
    PromiseBase* promise;
    WaitClock clock;
    double due;
};
struct FrameEntry {
    PromiseBase* promise;
    int frame;
};
struct ConditionEntry {
    PromiseBase* promise;
    std::function<bool()> done;
};

struct Queues {
    std::vector<TimedEntry> timed;
    std::vector<FrameEntry> nextFrame;
    std::vector<ConditionEntry> conditions;
    std::vector<PromiseBase*> endOfFrame;
    std::vector<PromiseBase*> nextFixed;
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
};

Queues& Q() {
    static Queues q;
    return q;
}

void Drop(PromiseBase* promise) {
    std::shared_ptr<TaskStateBase> state = promise->state;
    state->frame = nullptr;
    if (!state->error) state->error = std::make_exception_ptr(TaskCanceledError());
    promise->self.destroy();
    state->Finish(TaskStatus::Canceled);
}

// Resumes the entries of `list` that `due` accepts, keeps the others in order; entries added meanwhile wait
// for the next pass. The kept entries close up in place in the batch, whose storage becomes the list again,
// so a pass over waits that go on allocates nothing.
template <class Entry, class Due>
void Sweep(std::vector<Entry>& list, Due&& due) {
    if (list.empty()) return;
    std::vector<Entry> batch = std::move(list);
    list.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        PromiseBase* p;
        if constexpr (std::is_pointer_v<Entry>) p = batch[i];
        else p = batch[i].promise;
        if (p->ShouldDrop()) {
            Drop(p);
        } else if (due(batch[i])) {
            p->self.resume();
        } else {
            if (kept != i) batch[kept] = std::move(batch[i]);
            ++kept;
        }
    }
    batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(kept), batch.end());
    batch.insert(batch.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(batch);
}

// Drains posted work, including what it posts in turn, within bounds so a task that re-posts itself
// forever still lets the frame end.
void RunPosted() {
    Queues& q = Q();
    for (int round = 0; round < 64; ++round) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(q.postedMutex);
            batch.swap(q.posted);
        }
        if (batch.empty()) return;
        for (auto& work : batch) work();
    }
}

}  // namespace

bool TaskScope::Dead() const {
    for (const TaskScope* s = this; s; s = s->parent.get()) {
        if (s->cancelled) return true;
        if (s->hasOwner) {
            Object* o = s->owner.get();
            if (!o || o->IsDestroyed()) return true;
        }
    }
    return false;
}

TaskStateBase::~TaskStateBase() {
    if (status != TaskStatus::Faulted || observed || !error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::ErrorF("Unhandled exception in a task: {0}", e.what());
    } catch (...) {
        Log::Error("Unhandled exception in a task");
    }
}

void TaskStateBase::Finish(TaskStatus final) {
    status = final;
    ResumeWaiters();
}

void TaskStateBase::ResumeWaiters() {
    std::vector<PromiseBase*> resume = std::move(waiters);
    waiters.clear();
    for (PromiseBase* p : resume) ResumeTask(p);
}

void TaskStateBase::Rethrow() {
    observed = true;
    if (status == TaskStatus::Canceled && !error) throw TaskCanceledError();
    if (error && status != TaskStatus::Succeeded) std::rethrow_exception(error);
}

void CompleteSource(std::shared_ptr<TaskStateBase> state, TaskStatus final, std::exception_ptr error) {
    if (Runtime::IsMainThread()) {
        state->status = final;
        state->error = std::move(error);
        Runtime::Post([state] { state->ResumeWaiters(); });
    } else {
        Runtime::Post([state, final, error] {
            state->status = final;
            state->error = error;
            state->ResumeWaiters();
        });
    }
}

PromiseBase::PromiseBase() {
    nextLive = liveFrames;
    if (liveFrames) liveFrames->prevLive = this;
    liveFrames = this;
}

PromiseBase::~PromiseBase() {
    if (prevLive) prevLive->nextLive = nextLive;
    else liveFrames = nextLive;
    if (nextLive) nextLive->prevLive = prevLive;
    // Destroyed without finishing (Runtime::Reset): the task ends canceled and nobody is resumed.
    if (state && state->frame == this) {
        state->frame = nullptr;
        state->status = TaskStatus::Canceled;
        state->waiters.clear();
    }
}

bool PromiseBase::ShouldDrop() const { return resetting || scope->Dead(); }

void ResumeTask(PromiseBase* promise) {
    if (promise->ShouldDrop()) {
        Drop(promise);
    } else {
        promise->self.resume();
    }
}

void FinishFrame(PromiseBase* promise) {
    std::shared_ptr<TaskStateBase> state = promise->state;
    TaskStatus final = TaskStatus::Succeeded;
    if (state->error) {
        try {
            std::rethrow_exception(state->error);
        } catch (const TaskCanceledError&) {
            final = TaskStatus::Canceled;
        } catch (...) {
            final = TaskStatus::Faulted;
        }
    }
    state->frame = nullptr;
    promise->self.destroy();
    state->Finish(final);
}

double WaitClockNow(WaitClock clock) {
    return clock == WaitClock::Game ? Time::timeAsDouble() : Time::realtimeSinceStartupAsDouble();
}

void ScheduleTimed(PromiseBase* promise, WaitClock clock, double due) { Q().timed.push_back({promise, clock, due}); }
void ScheduleNextFrame(PromiseBase* promise) { Q().nextFrame.push_back({promise, Time::frameCount() + 1}); }
void ScheduleEndOfFrame(PromiseBase* promise) { Q().endOfFrame.push_back(promise); }
void ScheduleNextFixedUpdate(PromiseBase* promise) { Q().nextFixed.push_back(promise); }
void ScheduleCondition(PromiseBase* promise, std::function<bool()> done) {
    Q().conditions.push_back({promise, std::move(done)});
}

}  // namespace detail

using namespace detail;

void TaskScheduler::RunTaskPhase() {
    Queues& q = Q();
    RunPosted();
    const double game = Time::timeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    Sweep(q.timed, [&](const TimedEntry& e) { return (e.clock == WaitClock::Game ? game : real) + 1e-9 >= e.due; });
    const int frame = Time::frameCount();
    Sweep(q.nextFrame, [frame](const FrameEntry& e) { return frame >= e.frame; });
    Sweep(q.conditions, [](const ConditionEntry& e) {
        try {
            return e.done();
        } catch (const std::exception& ex) {
            // The task cannot go on sensibly: it is dropped at the next pass.
            Log::ErrorF("A task's wait condition failed: {0}", ex.what());
            e.promise->scope->cancelled = true;
            return false;
        }
    });
    RunPosted();
}

void TaskScheduler::RunFixedStepWaiters() {
    Sweep(Q().nextFixed, [](PromiseBase*) { return true; });
}

void TaskScheduler::RunEndOfFrameWaiters() {
    Sweep(Q().endOfFrame, [](PromiseBase*) { return true; });
}

void TaskScheduler::Post(std::function<void()> work) {
    Queues& q = Q();
    std::lock_guard lock(q.postedMutex);
    q.posted.push_back(std::move(work));
}

void TaskScheduler::Clear() {
    Queues& q = Q();
    q.timed.clear();
    q.nextFrame.clear();
    q.conditions.clear();
    q.endOfFrame.clear();
    q.nextFixed.clear();
    {
        std::lock_guard lock(q.postedMutex);
        q.posted.clear();
    }
    resetting = true;
    while (liveFrames) liveFrames->self.destroy();
    resetting = false;
}

}  // namespace engine
