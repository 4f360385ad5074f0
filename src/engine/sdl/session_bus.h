// SDL connects to the D-Bus session bus when it starts (to hold off the screensaver and to reach
// input methods). Where no session bus runs, libdbus would start one (dbus-launch): a new, empty
// bus on which no screensaver or input method listens, so nothing is gained. While a
// NoSessionBusLaunch lives, such a start is refused; a running bus (the address in the
// environment, or $XDG_RUNTIME_DIR/bus) is used as before.
#pragma once

#include <string>

namespace engine::sdl {

// Whether a session bus can be reached without starting one.
bool SessionBusRuns();

class NoSessionBusLaunch {
public:
    NoSessionBusLaunch();
    ~NoSessionBusLaunch();  // the environment as it was
    NoSessionBusLaunch(const NoSessionBusLaunch&) = delete;
    NoSessionBusLaunch& operator=(const NoSessionBusLaunch&) = delete;

private:
    bool set_ = false;
};

}  // namespace engine::sdl
