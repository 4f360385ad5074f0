// SDL's start-up environment: no session bus is launched where none runs, a running one is left
// alone, the compose table is skipped unless one is asked for, and everything is restored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/sdl/start_environment.h"
#include "sdl_test_support.h"

namespace {

// Sets three environment variables for each case, creates a StartEnvironment, and compares what it
// changed and what it put back. Env and Put treat an unset variable as nullopt, so "unset" and
// "empty" stay distinct. Values are copied out of the environment, because a later setenv may
// invalidate the pointer from getenv.
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// The inverse of Env: nullopt removes the variable, any other value replaces it.
void Put(const char* name, const std::optional<std::string>& value) {
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
}

TEST(StartEnvironment, TrimsOnlyWhatNothingUsesAndRestoresIt) {
    auto runtime = sdltest::TempDir("runtime");
    auto withBus = sdltest::TempDir("runtime_bus");
    // An empty plain file is enough to stand for the bus, as only its presence is tested.
    std::ofstream(withBus / "bus");
    struct Case {
        const char* what;
        std::optional<std::string> address, runtimeDir, compose;
        std::optional<std::string> addressDuring, composeDuring;
    } cases[] = {
        {"no bus anywhere", std::nullopt, runtime.string(), std::nullopt, "disabled:", "/dev/null"},
        {"a bus address given", "unix:path=/run/user/1000/bus", runtime.string(), std::nullopt,
         "unix:path=/run/user/1000/bus", "/dev/null"},
        {"the runtime folder's bus", std::nullopt, withBus.string(), std::nullopt, std::nullopt, "/dev/null"},
        {"a compose file asked for", std::nullopt, std::nullopt, "/home/me/.XCompose", "disabled:", "/home/me/.XCompose"},
    };
    for (auto& c : cases) {
        // All three are set for each case, so nothing carries over from the case before.
        Put("DBUS_SESSION_BUS_ADDRESS", c.address);
        Put("XDG_RUNTIME_DIR", c.runtimeDir);
        Put("XCOMPOSEFILE", c.compose);
        {
            engine::sdl::StartEnvironment env;
            EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), c.addressDuring) << c.what;
            EXPECT_EQ(Env("XCOMPOSEFILE"), c.composeDuring) << c.what;
            env.Restore();
            EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), c.address) << c.what;
            EXPECT_EQ(Env("XCOMPOSEFILE"), c.compose) << c.what;
        }
        // The object has now been destroyed after an explicit Restore.
        EXPECT_EQ(Env("DBUS_SESSION_BUS_ADDRESS"), c.address) << c.what << ": restored once only";
    }
}

}  // namespace
