// File helpers of the game's progress store (the rules for a progress file: progress_file.h).
#pragma once

#include <optional>
#include <string>

class IOUtility {
public:
    // Whether a file (not a folder) exists at the path.
    static bool isFileExists(const std::string& path);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Replaces the file with `bytes` so that a crash leaves the old or the new file, never a
    // broken one: a temporary file in the same folder, flushed to disk, renamed over the old one,
    // and the folder synced. Answers false (with an error logged) when the file cannot be written.
    static bool WriteAllBytesSafely(const std::string& path, const std::string& bytes);
};
