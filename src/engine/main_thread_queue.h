// Actions queued from any thread, run on the main thread in a later frame, in the order queued.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Enqueue(std::function<void()> action);
    // Runs what was queued before this call; actions queued while running wait for the next call.
    // Returns how many ran.
    size_t RunPending();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
