#pragma once

#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

namespace engine {
namespace detail {

enum class WaitClock { Game, Real };

double WaitClockNow(WaitClock clock);
void ScheduleTimed(PromiseBase* promise, WaitClock clock, double due);
void ScheduleNextFrame(PromiseBase* promise);
void ScheduleEndOfFrame(PromiseBase* promise);
void ScheduleNextFixedUpdate(PromiseBase* promise);
void ScheduleCondition(PromiseBase* promise, std::function<bool()> done);

class TimedWait {
public:
    TimedWait(WaitClock clock, double seconds, bool skipWhenZero)
        : clock_(clock), due_(WaitClockNow(clock) + seconds), ready_(skipWhenZero && seconds <= 0.0) {}
    bool await_ready() const noexcept { return ready_; }
    template <EnginePromise P>
    void await_suspend(std::coroutine_handle<P> h) const {
        ScheduleTimed(&h.promise(), clock_, due_);
    }
    void await_resume() const noexcept {}

private:
    WaitClock clock_;
    double due_;
    bool ready_;
};

template <void (*Schedule)(PromiseBase*)>
struct PhaseWait {
    bool await_ready() const noexcept { return false; }
    template <EnginePromise P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Schedule(&h.promise());
    }
    void await_resume() const noexcept {}
};

class ConditionWait {
public:
    ConditionWait(std::function<bool()> done) : done_(std::move(done)) {}
    bool await_ready() const { return done_(); }
    template <EnginePromise P>
    void await_suspend(std::coroutine_handle<P> h) {
        ScheduleCondition(&h.promise(), std::move(done_));
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> done_;
};

}  // namespace detail

// Real (unscaled) time in milliseconds; a delay of 0 or less does not suspend.
inline detail::TimedWait Delay(int milliseconds) {
    return detail::TimedWait(detail::WaitClock::Real, milliseconds / 1000.0, true);
}
// Game (scaled) time; resumes at a task phase at the earliest, so 0 waits for the next one.
inline detail::TimedWait WaitForSeconds(float seconds) {
    return detail::TimedWait(detail::WaitClock::Game, seconds, false);
}
inline detail::TimedWait WaitForSecondsRealtime(float seconds) {
    return detail::TimedWait(detail::WaitClock::Real, seconds, false);
}
// The task phase of the next frame.
inline detail::PhaseWait<&detail::ScheduleNextFrame> NextFrame() { return {}; }
// The end of the current frame (before the deferred destructions).
inline detail::PhaseWait<&detail::ScheduleEndOfFrame> EndOfFrame() { return {}; }
// Just after the next physics step and its callbacks.
inline detail::PhaseWait<&detail::ScheduleNextFixedUpdate> NextFixedUpdate() { return {}; }
namespace detail {

// g++ 12 misplaces a temporary closure (or other aggregate) that owns something inside a co_await expression
// and destroys it twice, so what it holds is released twice and freed under a live owner. Such a condition is
// taken only by name:
//     auto waiting = [state] { return state->isWaiting; };
//     co_await WaitWhile(waiting);
// A condition that owns nothing (pointers, numbers) may be written in place.
template <class Condition>
concept ConditionByNameIfOwning =
    std::is_invocable_r_v<bool, Condition&> &&
    (std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>);

}  // namespace detail

// Checked at every task phase; does not suspend when already true.
template <class Condition>
    requires detail::ConditionByNameIfOwning<Condition>
detail::ConditionWait WaitUntil(Condition&& condition) {
    return {std::function<bool()>(std::forward<Condition>(condition))};
}
template <class Condition>
    requires detail::ConditionByNameIfOwning<Condition>
detail::ConditionWait WaitWhile(Condition&& condition) {
    return {[c = std::function<bool()>(std::forward<Condition>(condition))] { return !c(); }};
}

namespace detail {

template <class T>
Task<> WatchForAny(Task<T> task, TaskCompletionSource<int> first, int index, std::shared_ptr<TaskScope> scope) {
    PromiseBase* self = co_await CurrentPromise{};
    self->scope->parent = std::move(scope);
    co_await task.WhenDone();
    first.TrySetResult(index);
}

template <class T>
Task<> AwaitAsVoid(Task<T> task) {
    co_await task;
}

inline Task<> WhenAllOf(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (Task<>& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace detail

// Index of the first task to finish (succeeded, failed or canceled); the lowest when several already have.
template <class T>
Task<int> WhenAny(std::vector<Task<T>> tasks) {
    detail::PromiseBase* self = co_await detail::CurrentPromise{};
    TaskCompletionSource<int> first;
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i) detail::WatchForAny(tasks[i], first, i, self->scope);
    co_return co_await first.Task();
}
template <class... Ts>
Task<int> WhenAny(Task<Ts>... tasks) {
    detail::PromiseBase* self = co_await detail::CurrentPromise{};
    TaskCompletionSource<int> first;
    int index = 0;
    (detail::WatchForAny(tasks, first, index++, self->scope), ...);
    co_return co_await first.Task();
}

// Completes when every task has; rethrows the first failure (in argument order) after all have finished.
template <class T>
Task<> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<>> all;
    for (Task<T>& t : tasks) all.push_back(detail::AwaitAsVoid(t));
    return detail::WhenAllOf(std::move(all));
}
template <class... Ts>
Task<> WhenAll(Task<Ts>... tasks) {
    return detail::WhenAllOf({detail::AwaitAsVoid(tasks)...});
}

}  // namespace engine
