/*
 * Runs work in a forked child and brings its answer back through a file in memory, with one byte
 * on a pipe to say that it is complete. The child writes the whole answer before that byte, so
 * Finish, which blocks on the pipe first, never reads a half-written file. After 'd' the parent
 * reaps the child; after 'k' it lets go of it. Finish is good for one call per task, as it closes
 * the pipe and gives up the pid. Packer and Unpacker use the machine's own byte order, which suits
 * two copies of one process.
 */
#include "forked_task.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "exact_io.h"

namespace solve {
namespace {

// The ends this process answers its own parent through (its answer file and the write end of
// its ready pipe): a copy closes them, so that only the process itself holds them.
std::vector<int> g_ownEnds;
// Set through KeepCopy inside a copy; the fork has separated the memory, so the parent's own value
// does not change.
std::function<void()> g_afterwards;

}  // namespace

void ForkedTask::KeepCopy(std::function<void()> afterwards) { g_afterwards = std::move(afterwards); }

ForkedTask::ForkedTask(const std::function<std::string()>& work) {
    fd_ = ::memfd_create("lockedrooms-solve", MFD_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error(std::string("cannot make a file in memory: ") + std::strerror(errno));
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        // Saved first, because close may overwrite errno.
        int e = errno;
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(e));
    }
    pid_ = ::fork();
    if (pid_ < 0) {
        int e = errno;
        for (int fd : {fd_, pipeEnds[0], pipeEnds[1]}) ::close(fd);
        fd_ = -1;
        throw std::runtime_error(std::string("cannot fork: ") + std::strerror(e));
    }
    if (pid_ == 0) {
        // In a copy forked from a copy these are the ends its parent answers through. Left open
        // here, they would keep the grandparent's pipe from ending when that parent dies.
        for (int fd : g_ownEnds) ::close(fd);
        g_ownEnds = {fd_, pipeEnds[1]};
        ::close(pipeEnds[0]);
        int code = 0;
        try {
            const std::string answer = work();
            // Finish puts these codes in its message: 3 for an answer that could not be written, 4
            // for work that threw.
            code = WriteExact(fd_, answer.data(), answer.size()) ? 0 : 3;
        } catch (...) {
            code = 4;
        }
        if (code == 0 && g_afterwards) {
            // Moved out and cleared before the call, so copies forked by `afterwards` do not
            // inherit it.
            std::function<void()> afterwards = std::move(g_afterwards);
            g_afterwards = nullptr;
            WriteExact(pipeEnds[1], "k", 1);
            for (int fd : g_ownEnds) ::close(fd);
            g_ownEnds.clear();
            afterwards();
            ::_exit(0);
        }
        WriteExact(pipeEnds[1], "d", 1);
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    // The write end was closed just above, so a child that dies without a word shows up as end of
    // file.
    ready_ = pipeEnds[0];
}

// The emptied fields keep the other object's destructor from waiting for the child or closing
// descriptors now owned here.
ForkedTask::ForkedTask(ForkedTask&& other) noexcept : pid_(other.pid_), fd_(other.fd_), ready_(other.ready_) {
    other.pid_ = -1;
    other.fd_ = -1;
    other.ready_ = -1;
}

ForkedTask::~ForkedTask() {
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (fd_ >= 0) ::close(fd_);
    if (ready_ >= 0) ::close(ready_);
}

std::string ForkedTask::Finish() {
    char said = 0;
    ssize_t got;
    do got = ::read(ready_, &said, 1);
    while (got < 0 && errno == EINTR);
    ::close(ready_);
    ready_ = -1;
    // No byte at all also goes to the else branch, where the exit status tells what happened.
    if (got == 1 && said == 'k') {
        pid_ = -1;  // the copy stays
    } else {
        int status = 0;
        pid_t waited;
        do waited = ::waitpid(pid_, &status, 0);
        while (waited < 0 && errno == EINTR);
        pid_ = -1;
        if (waited < 0) throw std::runtime_error(std::string("cannot wait for a try: ") + std::strerror(errno));
        if (WIFSIGNALED(status))
            throw std::runtime_error(std::string("a try ended by signal ") + ::strsignal(WTERMSIG(status)));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("a try failed (exit " + std::to_string(WEXITSTATUS(status)) + ")");
    }
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        // The child's writes moved the file position both processes share to the end, so a plain
        // read would find nothing. Reading by offset starts at 0 regardless.
        ssize_t n = ::pread(fd_, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error(std::string("cannot read a try's answer: ") + std::strerror(errno));
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    return bytes;
}

void Packer::Int(int64_t v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }

// "ab" is stored as eight bytes holding 2, followed by the two characters.
void Packer::Str(const std::string& s) {
    Int(static_cast<int64_t>(s.size()));
    out_ += s;
}

int64_t Unpacker::Int() {
    int64_t v;
    if (at_ + sizeof v > in_.size()) throw std::runtime_error("a try's answer is cut short");
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
}

std::string Unpacker::Str() {
    int64_t n = Int();
    if (n < 0 || at_ + static_cast<size_t>(n) > in_.size()) throw std::runtime_error("a try's answer is cut short");
    std::string s = in_.substr(at_, static_cast<size_t>(n));
    at_ += static_cast<size_t>(n);
    return s;
}

// Takes a tail that needs no length prefix; it is empty when everything has been read.
std::string Unpacker::Rest() {
    std::string rest = in_.substr(at_);
    at_ = in_.size();
    return rest;
}

}  // namespace solve
