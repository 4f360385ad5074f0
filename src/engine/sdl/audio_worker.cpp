/*
 * Runs posted tasks one at a time, in posting order, on a thread of its own; one mutex guards the
 * queue and the two flags that Post, Flush and the destructor share with Run.
 */
#include "engine/sdl/audio_worker.h"

#include <SDL.h>

namespace engine::sdl {

AudioWorker::AudioWorker() : thread_([this] { Run(); }) {}

AudioWorker::~AudioWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void AudioWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void AudioWorker::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void AudioWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) break;
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        // Marks a task that has left the queue but not finished, so Flush keeps waiting for it.
        busy_ = true;
        // Unlocked, so a slow task does not hold up Post.
        lock.unlock();
        task();
        lock.lock();
        busy_ = false;
        if (tasks_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
    lock.unlock();
    SDL_TLSCleanup();  // SDL's per-thread error text, which a thread SDL did not start keeps
}

}  // namespace engine::sdl
