// The one way the game reads its resource files (scenes, prefabs, lists, language files, sheets,
// sounds, faces): through SDL's reader (SDL_RWFromFile), which on Android reads a relative path
// from the package's assets and elsewhere opens the file. The persistent data folder is plain
// files and is not read this way.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

// A resource file that cannot be read; the message names the file and the reason.
struct ResourceFileError : std::runtime_error {
    ResourceFileError(const std::string& file, const std::string& reason);
    std::string file;
};

struct ResourceStreamCloser {
    void operator()(SDL_RWops* stream) const;
};
using ResourceStream = std::unique_ptr<SDL_RWops, ResourceStreamCloser>;

// The file opened for reading, for the SDL libraries that read a stream (SDL_image, SDL_ttf,
// SDL_mixer: hand it over with release() and let them close it). Throws ResourceFileError.
ResourceStream OpenResourceFile(const std::string& file);
// The whole file. Throws ResourceFileError.
std::vector<uint8_t> ReadResourceFile(const std::string& file);
// Whether the file is there to be read (a folder is not).
bool ResourceFileExists(const std::string& file);

}  // namespace engine
