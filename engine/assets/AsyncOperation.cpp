/*
 * Steps asset operations once a frame in the runtime's task phase and delivers their completion
 * callbacks. Start puts an operation in the running list, StepOperations advances it from a later
 * frame, and Succeed or Fail ends it through Finish, which runs the callbacks attached so far.
 * Callbacks attached after the end wait in a queue for the next StepOperations. Both lists sit in
 * one static Scheduler without locks, so all of this belongs on one thread.
 */
#include <exception>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine::detail {

namespace {

struct Scheduler {
    std::vector<std::shared_ptr<AsyncOperation>> running;
    std::vector<std::function<void()>> posted;
};

Scheduler& State() {
    static Scheduler scheduler;
    return scheduler;
}

void RunGuarded(const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::ErrorF("An asset operation's completion callback failed: {0}", e.what());
    }
}

// Before the core's own task work, so tasks waiting on an operation that ends now resume this frame.
void Hook() {
    // A static initialiser runs once, so the hooks are added a single time however many operations
    // are made.
    static const bool hooked = [] {
        Runtime::AddHook(FramePhase::Tasks, StepOperations, -10);
        Runtime::OnReset(ResetOperations);
        Runtime::OnShutdown(ResetOperations);
        return true;
    }();
    (void)hooked;
}

}  // namespace

AsyncOperation::AsyncOperation() : startFrame_(Time::frameCount()) { Hook(); }

void AsyncOperation::AddCompleted(std::function<void()> callback) {
    if (done_) {
        PostCompletion(std::move(callback));
    } else {
        completed_.push_back(std::move(callback));
    }
}

void AsyncOperation::WaitForCompletion() {
    if (done_) return;
    try {
        RunToEnd();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void AsyncOperation::Advance() {
    try {
        Step();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void AsyncOperation::Start() { State().running.push_back(shared_from_this()); }

// Counted from construction, not from Start: an operation made on frame 10 is first stepped on
// frame 11.
bool AsyncOperation::Due() const { return Time::frameCount() > startFrame_; }

void AsyncOperation::Succeed(std::any value) {
    if (done_) return;
    value_ = std::move(value);
    status_ = AsyncOperationStatus::Succeeded;
    Finish();
}

void AsyncOperation::Fail(std::string error) {
    if (done_) return;
    error_ = std::move(error);
    status_ = AsyncOperationStatus::Failed;
    Log::Error(error_);
    Finish();
}

void AsyncOperation::Finish() {
    // Set before the callbacks run, so one that calls AddCompleted on this operation is queued for
    // a later step.
    done_ = true;
    // Erasing from the running list may drop the last other owner; this copy keeps the operation
    // alive until its callbacks have run.
    auto keepAlive = shared_from_this();
    std::erase(State().running, keepAlive);
    done_source_.TrySetResult();
    std::vector<std::function<void()>> callbacks = std::move(completed_);
    completed_.clear();
    for (const auto& callback : callbacks) RunGuarded(callback);
}

void StepOperations() {
    Scheduler& state = State();
    // Moved out first, so a callback posted by one of these waits for the next call instead of
    // changing the list being walked.
    std::vector<std::function<void()>> posted = std::move(state.posted);
    state.posted.clear();
    for (const auto& callback : posted) RunGuarded(callback);
    // A copy: steps start and finish operations.
    const std::vector<std::shared_ptr<AsyncOperation>> running = state.running;
    for (const auto& operation : running) {
        // An earlier step in this loop may have finished this operation already, for instance by
        // waiting for it.
        if (operation->IsDone() || !operation->Due()) continue;
        operation->Advance();
    }
}

void PostCompletion(std::function<void()> callback) {
    Hook();
    State().posted.push_back(std::move(callback));
}

void ResetOperations() {
    Scheduler& state = State();
    // This local list owns the operations while Abandon drops callbacks that may hold handles on
    // them.
    const std::vector<std::shared_ptr<AsyncOperation>> running = std::move(state.running);
    state.running.clear();
    for (const auto& operation : running) operation->Abandon();
    state.posted.clear();
}

}  // namespace engine::detail
