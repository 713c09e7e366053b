#pragma once

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

// Steps frames until a task that waits on worker threads completes; bounded in real time.
template <class T>
bool StepUntilDone(const engine::Task<T>& task) {
    for (int i = 0; i < 3000 && !task.IsCompleted(); ++i) {
        engine::Runtime::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return task.IsCompleted();
}
