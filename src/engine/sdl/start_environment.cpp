#include "engine/sdl/start_environment.h"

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

void StartEnvironment::Set(const char* name, const char* value) {
    if (setenv(name, value, 1) == 0) set_.emplace_back(name);
}

StartEnvironment::StartEnvironment() {
    // An address of a kind libdbus does not know: connecting fails at once, nothing is launched.
    if (!SessionBusRuns()) Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    if (!std::getenv("XCOMPOSEFILE")) Set("XCOMPOSEFILE", "/dev/null");
}

void StartEnvironment::Restore() {
    for (const std::string& name : set_) unsetenv(name.c_str());
    set_.clear();
}

}  // namespace engine::sdl
