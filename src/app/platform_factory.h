// Chooses the engine backend for a run: the desktop window, the offscreen renderer for
// screenshots, or the headless backend that draws nothing.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/platform.h"

namespace app {

struct PlatformChoice {
    std::unique_ptr<engine::Platform> platform;
    int screenWidth = 1080, screenHeight = 1920;  // the game's screen, taken once at start
    std::string dataFolder;                       // the per-user data folder; empty with --data-dir
    std::string systemLanguage;                   // engine language name
};

PlatformChoice CreatePlatform(const AppOptions& options);

}  // namespace app
