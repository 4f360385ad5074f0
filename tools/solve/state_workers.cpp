/*
 * Starts, feeds and ends the forked workers of one room's search. Start forks them all, then
 * collects from each a first message saying whether it can watch its memory and from which base; a
 * single refusal or a differing digest ends them all. After that each Send is answered by one
 * Receive, while RunWorker loops in the copy. Bytes travel through a memory file in each direction
 * and the pipes carry only lengths, so a worker must not be sent a second command before its
 * answer is taken.
 */
#include "state_workers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "exact_io.h"

namespace solve {
namespace {

// A message is its bytes in the file, then their length over the pipe.
bool Post(int file, int pipe, const char* bytes, size_t n) {
    // The length goes last because it wakes the reader, which must then find all the bytes in the
    // file. As only 8 bytes pass through the pipe, a large state does not block the writer until
    // someone reads it.
    const int64_t length = static_cast<int64_t>(n);
    return PwriteExact(file, bytes, n) && WriteExact(pipe, &length, sizeof length);
}

// The worker's life: watch the memory, say whether it could and from which base, then answer
// commands until the search lets it go. Everything it reads and writes stays outside the
// watched memory.
[[noreturn]] void RunWorker(int commands, int fromSearch, int answers, int toSearch, const StateWorkers::Work& work) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    UnwatchedBuffer command;
    WorkerSpace space;
    std::string whyNot;
    // The buffers are mapped before the watch starts so that their ranges can be left out of it;
    // otherwise writing back a state would overwrite the very command being read.
    const WatchedMemory::Range own[] = {{command.begin(), command.end()},
                                        {space.answer.begin(), space.answer.end()},
                                        {space.table.begin(), space.table.end()}};
    const bool watching =
        command.Ok() && space.answer.Ok() && space.table.Ok() && space.memory.Start(own, 3, whyNot);
    if (!watching) {
        // The first letter tells the two first messages apart: "n" and the reason, or "y" and the
        // 8 bytes of the digest, 9 in all.
        const std::string said = "n" + (whyNot.empty() ? std::string("cannot map the buffers") : whyNot);
        Post(answers, toSearch, said.data(), said.size());
        ::_exit(0);
    }
    const uint64_t digest = space.memory.baseDigest();
    char ready[1 + sizeof digest] = {'y'};
    std::memcpy(ready + 1, &digest, sizeof digest);
    if (!Post(answers, toSearch, ready, sizeof ready)) ::_exit(3);
    for (;;) {
        int64_t length = 0;
        if (!ReadExact(fromSearch, &length, sizeof length)) ::_exit(0);  // let go
        if (length < 0 || !command.Resize(static_cast<size_t>(length)) ||
            !PreadExact(commands, command.data(), static_cast<size_t>(length)))
            ::_exit(3);
        space.answer.Clear();
        // An exception must not leave this loop, since the frames above it are a copy of the
        // search's own. The worker exits instead, and the search notices at its next Receive.
        try {
            work(command.data(), command.size(), space);
        } catch (...) {
            ::_exit(4);
        }
        if (!Post(answers, toSearch, space.answer.data(), space.answer.size())) ::_exit(3);
    }
}

}  // namespace

StateWorkers::~StateWorkers() { End(); }

void StateWorkers::End() {
    for (int i = 0; i < count_; ++i) {
        Worker& w = workers_[static_cast<size_t>(i)];
        // The test matters for a failed fork or an unused entry: their pid is -1, and kill with -1
        // would signal every process this one may signal.
        if (w.pid > 0) {
            ::kill(w.pid, SIGKILL);
            int status = 0;
            // Waiting reaps the killed worker; a wait broken off by a signal is taken up again.
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
        for (int fd : {w.toWorker, w.fromWorker, w.commandFile, w.answerFile})
            if (fd >= 0) ::close(fd);
        // Back to -1 throughout, so a second End finds nothing to kill or close.
        w = Worker{};
    }
    count_ = 0;
}

bool StateWorkers::Start(int count, const Work& work, std::string& whyNot) {
    if (count < 1 || count > kMostWorkers) {
        whyNot = "there can be 1 to " + std::to_string(kMostWorkers) + " workers";
        return false;
    }
    // Nothing but this object (on the stack) and the kernel's tables changes from one fork to the
    // next.
    for (int i = 0; i < count; ++i) {
        Worker& w = workers_[static_cast<size_t>(i)];
        int down[2], up[2];
        w.commandFile = ::memfd_create("lockedrooms-solve-command", MFD_CLOEXEC);
        w.answerFile = ::memfd_create("lockedrooms-solve-answer", MFD_CLOEXEC);
        if (w.commandFile < 0 || w.answerFile < 0 || ::pipe2(down, O_CLOEXEC) != 0) {
            whyNot = std::string("cannot make a worker's files: ") + std::strerror(errno);
            // Counts the half-made worker in, so that End closes whichever of its files were
            // opened.
            count_ = i + 1;
            End();
            return false;
        }
        if (::pipe2(up, O_CLOEXEC) != 0) {
            whyNot = std::string("cannot make a worker's pipe: ") + std::strerror(errno);
            ::close(down[0]);
            ::close(down[1]);
            count_ = i + 1;
            End();
            return false;
        }
        w.toWorker = down[1];
        w.fromWorker = up[0];
        // The parent closes up[1] before the next fork, so this worker alone holds the writing
        // end. Were a later worker to inherit it, Receive would wait forever on a worker that had
        // died.
        const pid_t pid = ::fork();
        if (pid == 0) RunWorker(w.commandFile, down[0], w.answerFile, up[1], work);
        ::close(down[0]);
        ::close(up[1]);
        w.pid = pid;
        count_ = i + 1;
        if (pid < 0) {
            whyNot = std::string("cannot fork a worker: ") + std::strerror(errno);
            End();
            return false;
        }
    }
    uint64_t firstDigest = 0;
    // Read only after the last fork, because Receive allocates strings and would change the memory
    // the next worker is copied from.
    for (int i = 0; i < count; ++i) {
        std::string ready;
        try {
            ready = Receive(i);
        } catch (const std::exception& e) {
            whyNot = e.what();
        }
        if (ready.size() == 1 + sizeof firstDigest && ready[0] == 'y') {
            uint64_t digest = 0;
            std::memcpy(&digest, ready.data() + 1, sizeof digest);
            if (i == 0) firstDigest = digest;
            // Each worker is compared with worker 0; a state is saved as changes from the base, so
            // it makes sense only to workers with the same one.
            if (digest == firstDigest) continue;
            whyNot = "the workers do not start from the same memory";
        } else if (!ready.empty() && ready[0] == 'n') {
            whyNot = ready.substr(1);
        } else if (whyNot.empty()) {
            whyNot = "a worker did not say whether it could start";
        }
        End();
        return false;
    }
    return true;
}

void StateWorkers::Send(int worker, const std::string& command) {
    const Worker& w = workers_.at(static_cast<size_t>(worker));
    if (!Post(w.commandFile, w.toWorker, command.data(), command.size()))
        throw std::runtime_error(std::string("cannot hand a state to a worker: ") + std::strerror(errno));
}

std::string StateWorkers::Receive(int worker) {
    const Worker& w = workers_.at(static_cast<size_t>(worker));
    int64_t length = 0;
    // Blocks until the length arrives; the pipe reaching its end means the worker has exited.
    if (!ReadExact(w.fromWorker, &length, sizeof length) || length < 0)
        throw std::runtime_error("a worker of the search ended before it answered");
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!PreadExact(w.answerFile, bytes.data(), bytes.size()))
        throw std::runtime_error("a worker's answer could not be read");
    return bytes;
}

}  // namespace solve
