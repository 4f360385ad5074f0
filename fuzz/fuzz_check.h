// What every fuzz target shares: a check that stops the run with a message (libFuzzer saves the
// input as a crash), and the input as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"

namespace fuzz {

// Stops the run when a property that holds for every input does not.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Logging goes to the captures only: the parsers log every bad input, and printing each one
// would slow the run to a crawl.
inline void QuietLogs() {
    static const bool quiet = (engine::Debug::SetPrintToConsole(false), true);
    (void)quiet;
}

}  // namespace fuzz
