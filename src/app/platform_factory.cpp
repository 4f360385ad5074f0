#include "app/platform_factory.h"
#include "app/resource_roots.h"

#include "engine/sdl/locale.h"
#include "engine/sdl/pref_path.h"
#include "engine/sdl/sdl_platform.h"

namespace app {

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
    engine::sdl::SdlPlatformOptions o;
    o.width = c.screenWidth;
    o.height = c.screenHeight;
    o.offscreen = options.screenshot.has_value();
    o.language = options.language ? *options.language : c.systemLanguage;
    o.resourceRoots = ResourceRoots(options.assetRoots);
    c.platform = std::make_unique<engine::sdl::SdlPlatform>(o);
    return c;
}

}  // namespace app
