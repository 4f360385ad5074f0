// The per-user folder for the game's persistent data.
#pragma once

#include <string>

namespace engine::sdl {

// SDL's preference path for the organisation and the application (created if missing), without
// the trailing separator; "." with a warning when the system has none.
std::string PrefPath(const std::string& organisation, const std::string& application);

}  // namespace engine::sdl
