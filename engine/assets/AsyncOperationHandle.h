#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// What a failed operation's wait throws.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DownloadStatus {
    long long TotalBytes = 0;
    long long DownloadedBytes = 0;
    bool IsDone = false;
    float Percent() const { return TotalBytes > 0 ? static_cast<float>(DownloadedBytes) / TotalBytes : (IsDone ? 1.0f : 0.0f); }
};

namespace detail {

// One load, size query or download. Runs on the main thread, stepped once a frame from the frame after it
// began; whoever attaches a completion callback hears of the end on a later frame, never inside the call.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation();
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const { return done_; }
    AsyncOperationStatus Status() const { return status_; }
    const std::string& Error() const { return error_; }
    const std::any& Value() const { return value_; }
    virtual float PercentComplete() const { return done_ ? 1.0f : 0.0f; }
    virtual DownloadStatus GetDownloadStatus() const { return {0, 0, done_}; }

    void AddCompleted(std::function<void()> callback);
    // Let go unfinished at a reset or the end of the run: the callbacks are dropped unrun, so those that hold
    // the operation (a handle, a loader's entry) no longer keep it alive.
    void Abandon() { completed_.clear(); }
    // Finishes the work now; the callbacks attached so far run before it returns.
    void WaitForCompletion();
    // Completes when the operation does (successful or not).
    Task<> Done() const { return done_source_.Task(); }

    // The scheduler's side.
    void Start();                 // enters the operation into the frame steps
    bool Due() const;             // started on an earlier frame
    // One frame of work; an exception from it fails the operation with its message.
    void Advance();

    int referenceCount = 1;       // handles given out and not released
    std::function<void()> onUnused;  // when the count reaches 0

protected:
    virtual void Step() = 0;  // ends, sooner or later, with Succeed or Fail
    virtual void RunToEnd() {
        while (!done_) Advance();
    }
    void Succeed(std::any value);
    void Fail(std::string error);

private:
    void Finish();

    bool done_ = false;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::string error_;
    std::any value_;
    int startFrame_ = 0;
    std::vector<std::function<void()>> completed_;
    TaskCompletionSource<> done_source_;
};

// Runs the due operations; called from the frame's task phase.
void StepOperations();
// Queues a callback for the next StepOperations.
void PostCompletion(std::function<void()> callback);
// Every unfinished operation abandoned and the queued callbacks dropped (Runtime reset and shutdown).
void ResetOperations();

template <class T>
using ResultOf = std::conditional_t<std::is_base_of_v<Object, T>, T*, T>;

}  // namespace detail

// A handle on an addressable operation: a load (T the asset type; Result() is T*, owned by the loader until
// released), a size query (T = long long) or a download (T = void). Copies share one operation.
template <class T = void>
class AsyncOperationHandle {
public:
    using Result_t = detail::ResultOf<T>;

    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::AsyncOperation> operation) : op_(std::move(operation)) {}
    template <class U>
        requires(std::is_void_v<T> && !std::is_void_v<U>)
    AsyncOperationHandle(const AsyncOperationHandle<U>& typed) : op_(typed.operation()) {}

    bool IsValid() const { return op_ != nullptr; }
    bool IsDone() const { return op_ && op_->IsDone(); }
    AsyncOperationStatus Status() const { return op_ ? op_->Status() : AsyncOperationStatus::None; }
    float PercentComplete() const { return op_ ? op_->PercentComplete() : 0.0f; }
    DownloadStatus GetDownloadStatus() const { return op_ ? op_->GetDownloadStatus() : DownloadStatus(); }
    // The failure's message; empty unless Failed.
    std::string OperationException() const { return op_ ? op_->Error() : "invalid handle"; }

    // The result once succeeded: the asset, the byte count; null / 0 before and after a failure.
    Result_t Result() const
        requires(!std::is_void_v<T>)
    {
        if (!op_ || op_->Status() != AsyncOperationStatus::Succeeded) return Result_t{};
        if constexpr (std::is_base_of_v<Object, T>) {
            return dynamic_cast<T*>(std::any_cast<Object*>(op_->Value()));
        } else {
            return std::any_cast<T>(op_->Value());
        }
    }

    // Called once when the operation ends, on a later frame than this call (also when it has already ended).
    void Completed(std::function<void(AsyncOperationHandle)> callback) const {
        if (!op_) throw std::logic_error("Completed on an invalid operation handle");
        op_->AddCompleted([callback = std::move(callback), handle = *this] { callback(handle); });
    }

    // Blocks until done (the work is done now, on this thread) and returns the result.
    auto WaitForCompletion() const {
        if (!op_) throw std::logic_error("WaitForCompletion on an invalid operation handle");
        op_->WaitForCompletion();
        if constexpr (!std::is_void_v<T>) return Result();
    }

    // A task ending with the result, or with AssetLoadError when the operation failed.
    engine::Task<std::conditional_t<std::is_void_v<T>, void, Result_t>> Task() const { return Await(*this); }
    auto operator co_await() const { return Task().operator co_await(); }

    const std::shared_ptr<detail::AsyncOperation>& operation() const { return op_; }
    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) { return a.op_ == b.op_; }

private:
    static engine::Task<std::conditional_t<std::is_void_v<T>, void, Result_t>> Await(AsyncOperationHandle handle) {
        if (!handle.op_) throw std::logic_error("awaited an invalid operation handle");
        co_await handle.op_->Done();
        if (handle.Status() != AsyncOperationStatus::Succeeded) throw AssetLoadError(handle.OperationException());
        if constexpr (!std::is_void_v<T>) co_return handle.Result();
    }

    std::shared_ptr<detail::AsyncOperation> op_;
};

}  // namespace engine
