// SDL connects to the D-Bus session bus when it starts (to hold off the screensaver and to reach
// input methods). Where no session bus runs, libdbus would start one (dbus-launch): a new, empty
// bus on which no screensaver or input method listens, so nothing is gained. From the making of
// a NoSessionBusLaunch until its Restore, such a start is refused; a running bus (the address in
// the environment, or $XDG_RUNTIME_DIR/bus) is used as before. It changes the environment: make
// and restore it while no other thread runs.
#pragma once

#include <string>

namespace engine::sdl {

// Whether a session bus can be reached without starting one.
bool SessionBusRuns();

class NoSessionBusLaunch {
public:
    NoSessionBusLaunch();
    ~NoSessionBusLaunch() { Restore(); }
    void Restore();  // the environment as it was
    NoSessionBusLaunch(const NoSessionBusLaunch&) = delete;
    NoSessionBusLaunch& operator=(const NoSessionBusLaunch&) = delete;

private:
    bool set_ = false;
};

}  // namespace engine::sdl
