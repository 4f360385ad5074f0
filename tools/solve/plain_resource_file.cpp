// The solver's resource reader: the engine's (engine/resource_file.h) over plain files in place
// of SDL's reader. The solver runs on the desktop only, where SDL's reader opens the file just so,
// and without it the solver links no SDL at all: SDL loads some thirty sound, X11 and Wayland
// libraries at start-up, and every forked copy of the game would have their mappings to duplicate
// (what most of a try's time went to). Compiled into each program that links lr_solve, so that
// the linker takes these definitions and never the engine's.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resource_file.h"

namespace engine {

ResourceFileError::ResourceFileError(const std::string& f, const std::string& reason)
    : std::runtime_error("cannot read the resource file " + f + ": " + reason), file(f) {}

std::vector<uint8_t> ReadResourceFile(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw ResourceFileError(file, "it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceFileError(file, "it cannot be opened");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ResourceFileError(file, "it cannot be read to the end");
    return bytes;
}

bool ResourceFileExists(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace engine
