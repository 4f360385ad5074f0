#include "app/platform_factory.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/sdl/locale.h"
#include "engine/sdl/pref_path.h"
#include "engine/sdl/sdl_platform.h"

namespace app {
namespace {

// SDL falls back to a driver that shows nothing when there is no display; a window asked for
// there would run unseen for ever. A driver named in SDL_VIDEODRIVER is the caller's choice.
void RequireDisplay() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // the backend reports why
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool shows = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (shows) return;
    throw std::invalid_argument(
        "there is no display to open the game's window on; run with --headless, or --screenshot FILE.png");
}

}  // namespace

// --headless alone: the base backend (no window, draws nothing, fixed time step, English unless
// --lang says otherwise, the reference screen unless --window is given). --screenshot: the
// offscreen SDL backend at the reference screen (or --window), with a fixed step too. Otherwise
// the window, whose first size is the game's screen. The per-user data folder is only looked up
// (and made) when --data-dir does not name one.
PlatformChoice CreatePlatform(const AppOptions& options) {
    PlatformChoice c;
    if (!options.dataDir) c.dataFolder = engine::sdl::PrefPath("LockedRooms", "LockedRooms");
    const bool sdl = !options.headless || options.screenshot.has_value();
    c.systemLanguage = sdl ? engine::sdl::PreferredLanguage() : "English";
    if (options.windowSizeGiven || (sdl && !options.screenshot)) {
        c.screenWidth = options.windowWidth;
        c.screenHeight = options.windowHeight;
    }
    if (!sdl) {
        c.platform = std::make_unique<engine::Platform>();
        return c;
    }
    if (!options.screenshot) RequireDisplay();
    engine::sdl::SdlPlatformOptions o;
    o.width = c.screenWidth;
    o.height = c.screenHeight;
    o.offscreen = options.screenshot.has_value();
    o.language = options.language ? *options.language : c.systemLanguage;
    c.platform = std::make_unique<engine::sdl::SdlPlatform>(o);
    return c;
}

}  // namespace app
