// A thread that runs the sound's slow calls in order (decoding a file, starting or fading the
// music: SDL2_mixer waits for a fading piece before it starts the next), so no frame waits.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::sdl {

class AudioWorker {
public:
    AudioWorker();
    // Drops what has not started yet and waits for the running task.
    ~AudioWorker();
    AudioWorker(const AudioWorker&) = delete;
    AudioWorker& operator=(const AudioWorker&) = delete;

    void Post(std::function<void()> task);
    // Waits until every task posted so far has run.
    void Flush();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace engine::sdl
