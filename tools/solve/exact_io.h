// Whole reads and writes of a file descriptor, going on after an interrupted call: false when
// the descriptor ends or fails first. The solver's processes talk through pipes and files in
// memory with these.
#pragma once

#include <cstddef>

namespace solve {

bool ReadExact(int fd, void* into, size_t n);
bool WriteExact(int fd, const void* from, size_t n);
// At the file's start.
bool PreadExact(int fd, void* into, size_t n);
bool PwriteExact(int fd, const void* from, size_t n);

}  // namespace solve
