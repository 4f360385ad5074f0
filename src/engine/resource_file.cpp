/*
 * Opens and reads resources through SDL's stream layer, turning failures into a ResourceFileError
 * that names the file. Reading goes through the same open step, so both report a folder or an
 * unopenable path alike.
 */
#include "engine/resource_file.h"

#include <SDL_rwops.h>
#include <SDL_error.h>

#include <filesystem>

namespace engine {

ResourceFileError::ResourceFileError(const std::string& f, const std::string& reason)
    : std::runtime_error("cannot read the resource file " + f + ": " + reason), file(f) {}

void ResourceStreamCloser::operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }

ResourceStream OpenResourceFile(const std::string& file) {
    // The overload taking an error code does not throw; if the query fails, the path counts as no
    // folder and the open decides.
    std::error_code ec;
    // A plain folder opens like a file and fails only when read: say so at once.
    if (std::filesystem::is_directory(file, ec)) throw ResourceFileError(file, "it is a folder");
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) throw ResourceFileError(file, SDL_GetError());
    return ResourceStream(stream);
}

std::vector<uint8_t> ReadResourceFile(const std::string& file) {
    ResourceStream stream = OpenResourceFile(file);
    std::vector<uint8_t> bytes;
    // The size only reserves memory; a negative answer means it is unknown, and the loop reads to
    // the end regardless.
    if (const Sint64 size = SDL_RWsize(stream.get()); size > 0) bytes.reserve(static_cast<size_t>(size));
    uint8_t chunk[64 * 1024];
    // A read of 0 bytes means either the end or a failure, and only SDL's error text tells them
    // apart, so an older message must be cleared first.
    SDL_ClearError();
    for (;;) {
        const size_t got = SDL_RWread(stream.get(), chunk, 1, sizeof chunk);
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (const char* error = SDL_GetError(); error && *error) throw ResourceFileError(file, error);
    return bytes;
}

bool ResourceFileExists(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return true;
#ifdef __ANDROID__
    // A relative path names one of the package's assets, which are no files.
    if (!file.empty() && file.front() != '/')
        if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(stream);
            return true;
        }
#endif
    return false;
}

}  // namespace engine
