#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

namespace engine {

// Blocking work (sockets, files) off the main thread. The returned task completes on the main thread, at
// a task phase, with the work's result or its exception. Runtime::Reset and the end of the program wait for
// work still running.
class Worker {
public:
    template <class F>
    static Task<std::invoke_result_t<F>> Run(F work) {
        using T = std::invoke_result_t<F>;
        TaskCompletionSource<T> done;
        Start([done, work = std::move(work)]() mutable {
            try {
                if constexpr (std::is_void_v<T>) {
                    work();
                    done.TrySetResult();
                } else {
                    done.TrySetResult(work());
                }
            } catch (...) {
                done.TrySetException(std::current_exception());
            }
        });
        return done.Task();
    }

    // Waits for every worker thread to finish.
    static void JoinAll();

private:
    static void Start(std::function<void()> work);
};

}  // namespace engine
