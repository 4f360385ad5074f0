// The in-process backend of the desktop game, with every stand-in the game calls.
#pragma once

#include <memory>

#include "android/in_process_backend.h"
#include "android/standins/plugin_sdk_standin.h"

namespace bridge::standins {

struct DesktopOptions {
    PluginSdkOptions sdk;
    // Shows a toast's text over the game (main thread); null: the toast is only logged.
    std::function<void(const std::string&)> showToast;
};

std::shared_ptr<InProcessBackend> MakeDesktopBackend(DesktopOptions options);

}  // namespace bridge::standins
