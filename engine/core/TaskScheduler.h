#pragma once

#include <functional>

namespace engine {

// The frame loop's side of tasks: which waits end in which phase. Used by the Runtime only.
class TaskScheduler {
public:
    static void RunTaskPhase();
    static void RunFixedStepWaiters();
    static void RunEndOfFrameWaiters();
    static void Post(std::function<void()> work);
    // Drops every pending wait and destroys every suspended coroutine frame without resuming it.
    static void Clear();
};

}  // namespace engine
