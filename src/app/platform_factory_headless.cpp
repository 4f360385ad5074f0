#include <cstdlib>
#include <filesystem>

#include "app/platform_factory.h"

namespace app {

// Headless runs: no window, a fixed time step, the reference screen unless --window says
// otherwise, and the same per-user data folder a desktop run would use.
PlatformChoice CreatePlatform(const AppOptions& options) {
    PlatformChoice c;
    c.platform = std::make_unique<engine::Platform>();
    if (options.windowSizeGiven) {
        c.screenWidth = options.windowWidth;
        c.screenHeight = options.windowHeight;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = xdg && *xdg ? xdg : (home ? std::filesystem::path(home) / ".local/share" : ".");
    c.dataFolder = (base / "LockedRooms" / "LockedRooms").string();
    c.systemLanguage = "English";
    return c;
}

}  // namespace app
