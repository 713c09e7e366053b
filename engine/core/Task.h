#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;
template <class T>
class Task;
template <class T>
class TaskCompletionSource;

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

// What awaiting a canceled task throws: its owner was destroyed, it was stopped, or its source canceled it.
class TaskCanceledError : public std::runtime_error {
public:
    TaskCanceledError() : std::runtime_error("The task was canceled") {}
};

namespace detail {

class PromiseBase;

// The cancellation context of one coroutine: its owner, a stop flag, and the context of the task awaiting it.
struct TaskScope {
    Ref<Object> owner;
    bool hasOwner = false;
    bool cancelled = false;
    std::shared_ptr<TaskScope> parent;

    bool Dead() const;
};

// Completion state shared by Task handles, the coroutine that produces it, and completion sources.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();  // logs a failure that nobody observed

    // Main thread: sets the final status, then resumes (or drops) every waiting coroutine.
    void Finish(TaskStatus final);
    void ResumeWaiters();
    // Rethrows a failure or cancellation and marks it observed.
    void Rethrow();

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool observed = false;
    std::vector<PromiseBase*> waiters;
    PromiseBase* frame = nullptr;      // the running coroutine; null for completion sources
    std::atomic<bool> claimed{false};  // completion sources: the first completion wins, from any thread
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};
template <>
class TaskState<void> : public TaskStateBase {};

// Completes a completion source's state from any thread; waiters resume on the main thread's next task phase.
void CompleteSource(std::shared_ptr<TaskStateBase> state, TaskStatus final, std::exception_ptr error);

// The part of every task coroutine's promise that the scheduler sees.
class PromiseBase {
public:
    PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    bool ShouldDrop() const;

    std::coroutine_handle<> self;
    std::shared_ptr<TaskScope> scope = std::make_shared<TaskScope>();
    std::shared_ptr<TaskStateBase> state;
    PromiseBase* prevLive = nullptr;
    PromiseBase* nextLive = nullptr;
};

// Resumes a suspended coroutine on the main thread, or destroys it without resuming when its owner is gone,
// it was stopped, or the runtime is being reset.
void ResumeTask(PromiseBase* promise);
// Called at final suspension: records the outcome, frees the frame, resumes waiters.
void FinishFrame(PromiseBase* promise);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        FinishFrame(&h.promise());
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromise;

template <class T>
class TaskPromiseCommon : public PromiseBase {
public:
    Task<T> get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
    TaskState<T>& typed() { return static_cast<TaskState<T>&>(*state); }
};

template <class T>
class TaskPromise : public TaskPromiseCommon<T> {
public:
    template <class U>
    void return_value(U&& v) {
        this->typed().value.emplace(std::forward<U>(v));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseCommon<void> {
public:
    void return_void() {}
};

template <class P>
concept EnginePromise = std::is_base_of_v<PromiseBase, P>;

// co_await on a Task: resumes when it completes; with Observe, rethrows its failure and returns its value.
template <class T, bool Observe>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
    TaskAwaiter(TaskAwaiter&& o) noexcept : state_(std::move(o.state_)), waiter_(std::exchange(o.waiter_, nullptr)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        // Frame destroyed while still waiting (reset, drop): unhook it.
        if (waiter_ && state_ && state_->status == TaskStatus::Running) {
            std::erase(state_->waiters, waiter_);
        }
    }

    bool await_ready() const { return !state_ || state_->status != TaskStatus::Running; }
    template <EnginePromise P>
    void await_suspend(std::coroutine_handle<P> h) {
        waiter_ = &h.promise();
        state_->waiters.push_back(waiter_);
        // A task without an owner of its own lives and dies with the first task that awaits it, so a nested
        // member coroutine never outlives the object of the coroutine that started it.
        if (state_->frame) {
            TaskScope& awaited = *state_->frame->scope;
            if (!awaited.parent && !awaited.hasOwner) awaited.parent = waiter_->scope;
        }
    }
    decltype(auto) await_resume() {
        if constexpr (Observe) {
            if (!state_) {
                if constexpr (std::is_void_v<T>) return;
                else throw std::logic_error("Awaited an empty task");
            }
            state_->Rethrow();
            if constexpr (!std::is_void_v<T>) return T(*state_->value);
        }
    }

private:
    std::shared_ptr<TaskState<T>> state_;
    PromiseBase* waiter_ = nullptr;
};

// Gives a coroutine its own promise without suspending.
struct CurrentPromise {
    PromiseBase* promise = nullptr;
    bool await_ready() const noexcept { return false; }
    template <EnginePromise P>
    bool await_suspend(std::coroutine_handle<P> h) noexcept {
        promise = &h.promise();
        return false;
    }
    PromiseBase* await_resume() const noexcept { return promise; }
};

}  // namespace detail

// A main-thread coroutine task (like an async method): starts at once, runs synchronously until its first
// real wait, and resumes inside the frame loop. A discarded Task keeps running. Copies share one task.
// A failure that nobody awaits is logged as an error; awaiting rethrows it.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Succeeded; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return state_ ? state_->error : nullptr; }

    // The value (or nothing) of a completed task; rethrows its failure; throws while it still runs.
    decltype(auto) Result() const {
        if (state_ && state_->status == TaskStatus::Running) throw std::logic_error("Task has not completed");
        return detail::TaskAwaiter<T, true>(state_).await_resume();
    }

    // Drops the task at its next resumption once `owner` is destroyed (it never touches the dead object).
    Task& SetOwner(Ref<Object> owner) {
        if (state_ && state_->frame) {
            state_->frame->scope->owner = std::move(owner);
            state_->frame->scope->hasOwner = true;
        }
        return *this;
    }

    auto operator co_await() const { return detail::TaskAwaiter<T, true>(state_); }
    // Waits for completion without taking the outcome (a failure stays unobserved).
    auto WhenDone() const { return detail::TaskAwaiter<T, false>(state_); }

    static Task FromException(std::exception_ptr error) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->status = TaskStatus::Faulted;
        s->error = std::move(error);
        return Task(std::move(s));
    }
    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->value.emplace(std::move(value));
        s->status = TaskStatus::Succeeded;
        return Task(std::move(s));
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->status = TaskStatus::Succeeded;
        return Task(std::move(s));
    }

    const std::shared_ptr<detail::TaskState<T>>& state() const { return state_; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromiseCommon<T>::get_return_object() {
    auto s = std::make_shared<TaskState<T>>();
    s->frame = this;
    state = s;
    self = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
    return Task<T>(std::move(s));
}

// Bridges a callback to a task. May be completed from any thread; waiters always resume on the main thread
// at the next task phase, never inside the completing call.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    engine::Task<T> Task() const { return engine::Task<T>(state_); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (state_->claimed.exchange(true)) return false;
        state_->value.emplace(std::move(value));
        detail::CompleteSource(state_, TaskStatus::Succeeded, nullptr);
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (state_->claimed.exchange(true)) return false;
        detail::CompleteSource(state_, TaskStatus::Succeeded, nullptr);
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->claimed.exchange(true)) return false;
        detail::CompleteSource(state_, TaskStatus::Faulted, std::move(error));
        return true;
    }
    bool TrySetCanceled() {
        if (state_->claimed.exchange(true)) return false;
        detail::CompleteSource(state_, TaskStatus::Canceled, std::make_exception_ptr(TaskCanceledError()));
        return true;
    }

    template <class U = T>
        requires(!std::is_void_v<U>)
    void SetResult(U value) {
        if (!TrySetResult(std::move(value))) throw std::logic_error("Task already completed");
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) throw std::logic_error("Task already completed");
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) throw std::logic_error("Task already completed");
    }
    void SetCanceled() {
        if (!TrySetCanceled()) throw std::logic_error("Task already completed");
    }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace engine
