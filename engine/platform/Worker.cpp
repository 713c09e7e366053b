/*
 * Runs each job on a thread of its own and keeps the threads in a mutex-guarded list. Finished
 * entries are removed at the next Start, and JoinAll, also called on a runtime reset, waits for
 * the threads it finds listed.
 */
#include "engine/platform/Worker.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The flag is shared with the thread, so it stays valid while the vector moves or erases its
// entries.
struct Running {
    std::shared_ptr<std::atomic<bool>> finished;
    std::jthread thread;  // joined when destroyed, at the latest at the end of the program
};

struct Workers {
    std::mutex mutex;
    std::vector<Running> threads;
};

Workers& State() {
    static Workers workers;
    return workers;
}

const bool joinOnReset = (Runtime::OnReset(&Worker::JoinAll), true);

}  // namespace

void Worker::Start(std::function<void()> work) {
    Workers& workers = State();
    std::lock_guard lock(workers.mutex);
    // Erasing joins the thread, which is brief because setting the flag is its last step.
    std::erase_if(workers.threads, [](const Running& r) { return r.finished->load(); });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    workers.threads.push_back({finished, std::jthread([finished, work = std::move(work)] {
                                   // An exception leaving this call would end the program; Run
                                   // wraps the work in a catch for that reason.
                                   work();
                                   finished->store(true);
                               })});
}

void Worker::JoinAll() {
    std::vector<Running> running;
    {
        std::lock_guard lock(State().mutex);
        // Joining happens after the lock is released, so running work that calls Start can still
        // take the mutex and finish.
        running.swap(State().threads);
    }
    running.clear();
}

}  // namespace engine
