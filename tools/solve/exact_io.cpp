/*
 * Turns the partial transfers of the read and write system calls into all-or-nothing results
 * through one loop, Exact, to which each function hands its call as a lambda. The stream versions
 * ignore the running offset, because the descriptor keeps its own; the positional ones pass it on
 * and leave the descriptor's position alone.
 */
#include "exact_io.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

namespace solve {
namespace {

// Calls `step(at, bytes, left)` until `n` bytes are through; a step answers how many went.
template <class Byte, class Step>
bool Exact(Byte* bytes, size_t n, Step step) {
    for (off_t at = 0; n > 0;) {
        const ssize_t done = step(at, bytes, n);
        // Interrupted before a byte moved, so the same step is repeated.
        if (done < 0 && errno == EINTR) continue;
        // Zero is the end of the input for a read. Bytes moved by earlier steps are not undone.
        if (done <= 0) return false;
        bytes += done;
        at += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

}  // namespace

bool ReadExact(int fd, void* into, size_t n) {
    return Exact(static_cast<char*>(into), n, [fd](off_t, char* p, size_t left) { return ::read(fd, p, left); });
}

bool WriteExact(int fd, const void* from, size_t n) {
    return Exact(static_cast<const char*>(from), n,
                 [fd](off_t, const char* p, size_t left) { return ::write(fd, p, left); });
}

bool PreadExact(int fd, void* into, size_t n) {
    return Exact(static_cast<char*>(into), n,
                 [fd](off_t at, char* p, size_t left) { return ::pread(fd, p, left, at); });
}

bool PwriteExact(int fd, const void* from, size_t n) {
    return Exact(static_cast<const char*>(from), n,
                 [fd](off_t at, const char* p, size_t left) { return ::pwrite(fd, p, left, at); });
}

}  // namespace solve
