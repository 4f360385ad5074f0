// File access of the asset tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assets {

// Throws std::runtime_error naming the file when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Writes to a temporary file beside `path` and renames it over `path`, so that a failed write
// never leaves a partial output. Throws std::runtime_error naming the file on failure.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace assets
