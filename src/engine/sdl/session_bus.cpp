#include "engine/sdl/session_bus.h"

#include <cstdlib>
#include <filesystem>

namespace engine::sdl {

bool SessionBusRuns() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

NoSessionBusLaunch::NoSessionBusLaunch() {
    if (SessionBusRuns()) return;
    // An address of a kind libdbus does not know: connecting fails at once, nothing is launched.
    set_ = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

void NoSessionBusLaunch::Restore() {
    if (set_) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    set_ = false;
}

}  // namespace engine::sdl
