/*
 * Builds the desktop backend by registering the framework classes, the plug-in SDK and the dialogs
 * on one InProcessBackend.
 */
#include "android/standins/desktop_standins.h"

#include "android/standins/android_framework.h"
#include "android/standins/dialog_standin.h"
#include "engine/log.h"

namespace bridge::standins {

std::shared_ptr<InProcessBackend> MakeDesktopBackend(DesktopOptions options) {
    auto backend = std::make_shared<InProcessBackend>();
    // Chosen before registration, so RegisterAndroidFramework receives a callable function even
    // when the options give none.
    auto toast = options.showToast ? std::move(options.showToast)
                                   : [](const std::string& text) { engine::Debug::Log("android", "toast: " + text); };
    RegisterAndroidFramework(*backend, std::move(toast));
    RegisterPluginSdk(*backend, std::move(options.sdk));
    RegisterDialogPlugin(*backend);
    return backend;
}

}  // namespace bridge::standins
