// The game's program: builds the engine for the command line, loads the start scene and runs
// frames (in a window, headless, or driven by a walkthrough).
#pragma once

#include <memory>

#include "app/options.h"

namespace bridge {
class JavaBackend;
}

namespace app {

// The scene the game starts in when --scene does not name another.
inline constexpr const char* kStartScene = "Start";

// Runs the game; answers the process's exit code (0 when the run ended as asked, 1 for a load
// error or a failed walkthrough step, 2 for an unexpected failure). The bridge runs on
// `javaBackend` when a JVM hosts the game (the plug-ins are Java's); without one, on the desktop
// stand-ins of the plug-ins.
int RunGame(const AppOptions& options, std::shared_ptr<bridge::JavaBackend> javaBackend = nullptr);

}  // namespace app
