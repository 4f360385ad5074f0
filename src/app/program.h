// The game's entry, shared by the desktop program's main() and the game library's SDL_main:
// reads the command line and runs the game.
#pragma once

#include <memory>

namespace bridge {
class JavaBackend;
}

namespace app {

// Runs the game for argv (argv[0] the program's name); answers the exit code. `javaBackend`
// is the bridge's backend when a JVM hosts the game (null: the desktop stand-ins).
int RunProgram(int argc, char** argv, std::shared_ptr<bridge::JavaBackend> javaBackend = nullptr);

}  // namespace app
