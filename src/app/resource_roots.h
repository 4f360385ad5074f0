#pragma once

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace app {

// Where an installed program finds its assets, from its own folder (DIR/games or DIR/bin ->
// DIR/share/games/...).
inline constexpr const char* kInstalledResources = "../share/games/lockedrooms/Resources";

// The folders given on the command line, then the built-in assets, found from the running
// program's folder: an installed program (DIR/games/lockedrooms) reads DIR/share/games/lockedrooms/Resources;
// a program of the build tree reads the source tree's assets and the build's generated sheets.
// The program's folder is that of the file holding the game's code: the game's shared library's
// when a Java host loaded it. On Android the built-in assets are the package's (the root "").
// Throws std::runtime_error naming the folder looked for when neither is there.
void AddResourceRoots(engine::Resources& resources, const std::vector<std::string>& extra);
// Those folders in the order they are searched (the font faces are found under them too).
std::vector<std::string> ResourceRoots(const std::vector<std::string>& extra);

}  // namespace app
