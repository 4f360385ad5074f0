// The game's program: builds the engine for the command line, loads the start scene and runs
// frames (in a window, headless, or driven by a walkthrough).
#pragma once

#include "app/options.h"

namespace app {

// The scene the game starts in when --scene does not name another.
inline constexpr const char* kStartScene = "Start";

// Runs the game; answers the process's exit code (0 when the run ended as asked, 1 for a load
// error or a failed walkthrough step, 2 for an unexpected failure).
int RunGame(const AppOptions& options);

}  // namespace app
