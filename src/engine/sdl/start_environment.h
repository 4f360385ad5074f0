// The environment SDL starts in, trimmed of start-up work for what the game does not use. It is
// changed from the making of a StartEnvironment until its Restore: make and restore it while no
// other thread runs (the environment is not safe to change beside readers).
//
// - D-Bus: SDL connects to the session bus when it starts (to hold off the screensaver and to
//   reach input methods). Where no session bus runs, libdbus would start one (dbus-launch): a
//   new, empty bus on which no screensaver or input method listens, so nothing is gained. Such a
//   start is refused; a running bus (the address in the environment, or $XDG_RUNTIME_DIR/bus) is
//   used as before.
// - X11: opening the input method makes Xlib parse the locale's whole compose table (thousands
//   of lines, read a character at a time) for composed text input, which the game has none of.
//   An empty table is given instead, unless XCOMPOSEFILE is set already.
#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

// Whether a session bus can be reached without starting one.
bool SessionBusRuns();

class StartEnvironment {
public:
    StartEnvironment();
    ~StartEnvironment() { Restore(); }
    StartEnvironment(const StartEnvironment&) = delete;
    StartEnvironment& operator=(const StartEnvironment&) = delete;
    void Restore();  // the environment as it was

private:
    void Set(const char* name, const char* value);
    std::vector<std::string> set_;  // the variables set here, unset by Restore
};

}  // namespace engine::sdl
