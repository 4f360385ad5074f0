/*
 * Asks SDL for the per-user data folder and returns it without trailing separators, except that a
 * bare root "/" keeps its one character.
 */
#include "engine/sdl/pref_path.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine::sdl {

std::string PrefPath(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path) {
        Debug::LogWarning(std::string("no per-user data folder (") + SDL_GetError() + "), using the current folder");
        return ".";
    }
    // Copied before SDL's buffer is freed.
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace engine::sdl
