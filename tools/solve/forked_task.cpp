#include "forked_task.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace solve {
namespace {

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ForkedTask::ForkedTask(const std::function<std::string()>& work) {
    fd_ = ::memfd_create("lockedrooms-solve", MFD_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error(std::string("cannot make a file in memory: ") + std::strerror(errno));
    pid_ = ::fork();
    if (pid_ < 0) {
        int e = errno;
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error(std::string("cannot fork: ") + std::strerror(e));
    }
    if (pid_ == 0) {
        int code = 0;
        try {
            code = WriteAll(fd_, work()) ? 0 : 3;
        } catch (...) {
            code = 4;
        }
        ::_exit(code);
    }
}

ForkedTask::ForkedTask(ForkedTask&& other) noexcept : pid_(other.pid_), fd_(other.fd_) {
    other.pid_ = -1;
    other.fd_ = -1;
}

ForkedTask::~ForkedTask() {
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (fd_ >= 0) ::close(fd_);
}

std::string ForkedTask::Finish() {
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
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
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

std::string Unpacker::Rest() {
    std::string rest = in_.substr(at_);
    at_ = in_.size();
    return rest;
}

}  // namespace solve
