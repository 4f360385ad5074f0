// Worker processes for the search of one room: each is a copy of the search's process holding
// the game as entered, its memory watched (watched_memory.h), and answers commands: a command
// brings a state as its saved memory, the worker writes it back in place, tries the state's moves
// and answers with the states they reached, saved the same way. The workers are made one after
// another from one process with nothing in its memory changing in between, so they start from the
// same base and a state saved by one can be written back by any other (a saved state is the runs
// of bytes changed from the base; a process's own identity, its thread id, is in none of them).
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "watched_memory.h"

namespace solve {

// What a worker keeps outside its watched memory, from one command to the next.
struct WorkerSpace {
    UnwatchedBuffer answer;  // the answer to the command being answered
    UnwatchedBuffer table;   // for the work's own use
    size_t tableUse = 0;
    size_t commands = 0;  // answered so far
    WatchedMemory memory;
};

class StateWorkers {
public:
    // In a worker: answers one command (its bytes) into space.answer.
    using Work = std::function<void(const char* command, size_t size, WorkerSpace& space)>;

    static constexpr int kMostWorkers = 64;

    StateWorkers() = default;
    ~StateWorkers();  // ends the workers
    StateWorkers(const StateWorkers&) = delete;
    StateWorkers& operator=(const StateWorkers&) = delete;

    // Starts `count` workers (at most kMostWorkers); false with the reason when they cannot watch
    // their memory on this system or do not start from the same base (none is left running then).
    // Must be called on an object on the stack: the memory the workers share may not change
    // between them.
    bool Start(int count, const Work& work, std::string& whyNot);
    int count() const { return count_; }

    void Send(int worker, const std::string& command);
    // Waits for the worker's answer; throws std::runtime_error when the worker is gone.
    std::string Receive(int worker);

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1, fromWorker = -1;  // the search's ends of the two pipes
        int commandFile = -1, answerFile = -1;
    };
    void End();

    std::array<Worker, kMostWorkers> workers_{};
    int count_ = 0;
};

}  // namespace solve
