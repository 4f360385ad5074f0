/*
 * Collects callbacks under a mutex and runs them as a batch outside it, so an action may enqueue
 * another without deadlock.
 */
#include "engine/main_thread_queue.h"

#include <exception>

#include "engine/log.h"

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) {
        // A throwing action is logged and the rest of the batch still runs.
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("main-thread action failed: ") + e.what());
        } catch (...) {
            Debug::LogError("main-thread action failed");
        }
    }
    // Actions that threw are counted too.
    return batch.size();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

}  // namespace engine
