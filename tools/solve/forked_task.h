// A piece of work run in a forked copy of this process: the copy starts with everything the
// process holds (a game in the middle of a room, the search's tables), runs the work, hands back
// its answer as bytes and ends. The process itself is untouched, so a forked copy is an exact
// snapshot of the game that any number of tries can start from.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace solve {

class ForkedTask {
public:
    // Forks and runs `work` in the copy; its answer is read by Finish(). The copy ends without
    // running the process's exit handlers or flushing its streams.
    explicit ForkedTask(const std::function<std::string()>& work);
    ~ForkedTask();
    ForkedTask(ForkedTask&& other) noexcept;
    ForkedTask& operator=(ForkedTask&&) = delete;
    ForkedTask(const ForkedTask&) = delete;

    // Waits for the copy's answer, or throws std::runtime_error saying how it ended. A copy kept
    // (KeepCopy) is not waited for: it goes on as a child of the nearest process that adopts
    // orphans (room_search.cpp).
    std::string Finish();

    // Called in a copy during its work: once the answer is handed back, the copy runs
    // `afterwards` (which must end it) in place of ending.
    static void KeepCopy(std::function<void()> afterwards);

private:
    pid_t pid_ = -1;
    int fd_ = -1;     // an anonymous file in memory the copy writes its answer into
    int ready_ = -1;  // the pipe the copy says over whether it ends ('d') or stays ('k')
};

// Length-prefixed fields of a forked task's answer.
class Packer {
public:
    void Int(int64_t v);
    void Str(const std::string& s);
    const std::string& bytes() const { return out_; }

private:
    std::string out_;
};

class Unpacker {
public:
    explicit Unpacker(std::string bytes) : in_(std::move(bytes)) {}
    int64_t Int();
    std::string Str();  // throws std::runtime_error when the answer is cut short
    std::string Rest();  // the bytes not read yet

private:
    std::string in_;
    size_t at_ = 0;
};

}  // namespace solve
