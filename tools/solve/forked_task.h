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

    // Waits for the copy; its answer, or throws std::runtime_error saying how it ended.
    std::string Finish();

private:
    pid_t pid_ = -1;
    int fd_ = -1;  // an anonymous file in memory the copy writes its answer into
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
