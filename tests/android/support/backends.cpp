#include "backends.h"

#include <gtest/gtest.h>

#include <sstream>

#include "android/in_process_backend.h"
#include "android/standins/desktop_standins.h"
#include "android/standins/dialog_standin.h"
#include "android/standins/wire_log.h"
#ifdef LR_HAVE_JNI
#include "android/jni_backend.h"
#endif

namespace bridgetest {
namespace {

// The in-process ad side with a way to fire the listener, as the Java stand-in's test hook does.
class TestAdSide : public bridge::standins::AdSideStandIn {
public:
    void FireAll() {
        Callback("onAdLoaded", {std::string("banner")});
        Callback("onAdFailedToLoad", {std::string("rect"), std::string("no fill")});
        Callback("onAdStarted", {std::string("rewardedvideo")});
        Callback("onAdOpened", {std::string("interstitial")});
        Callback("onAdClosed", {std::string("interstitial")});
        Callback("onAdLeftApplication", {std::string("banner")});
        Callback("onAdRewarded", {std::string("rewardedvideo"), std::string("complete"), 1.5f});
        Callback("onAdCompleted", {std::string("rewardedvideo")});
    }
};

std::shared_ptr<bridge::InProcessBackend> g_inProcess;
std::shared_ptr<TestAdSide> g_ads;

#ifdef LR_HAVE_JNI
std::shared_ptr<bridge::JavaBackend> Jvm() {
    return bridge::JniBackend::EmbeddedJvm(LR_TEST_CLASS_PATH, {"android.app.Activity", "getCurrent"});
}

// One JVM per process: started once, before the first test, kept to the end.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Jvm(); }
};
// GoogleTest takes ownership of the environment and calls SetUp from RUN_ALL_TESTS, so registering
// it during static initialisation is early enough; the variable exists to have an initialiser that
// runs then.
[[maybe_unused]] ::testing::Environment* const g_jvmEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
#endif

}  // namespace

std::vector<BackendCase> AllBackends() {
#ifdef LR_HAVE_JNI
    return {{"InProcess"}, {"Jni"}};
#else
    return {{"InProcess"}};
#endif
}

std::string BackendName(const BackendCase& c) { return c.name; }

std::shared_ptr<bridge::JavaBackend> InstallBackend(const BackendCase& c) {
    std::shared_ptr<bridge::JavaBackend> backend;
#ifdef LR_HAVE_JNI
    if (c.name == "Jni") backend = Jvm();
#endif
    if (!backend) {
        g_ads = std::make_shared<TestAdSide>();
        bridge::standins::DesktopOptions options;
        options.sdk.ads = g_ads;
        g_inProcess = bridge::standins::MakeDesktopBackend(std::move(options));
        backend = g_inProcess;
    }
    bridge::JavaBackend::Install(backend);
    Received(c);  // start from an empty record
    return backend;
}

void Settle(const BackendCase& c) {
#ifdef LR_HAVE_JNI
    if (c.name == "Jni") {
        bridge::AndroidJavaClass("com.lockedrooms.standin.Wire").CallStatic("settle");
        bridge::AndroidJavaClass("android.app.Activity").CallStatic("settleUi");
        return;
    }
#endif
    if (g_inProcess) g_inProcess->WaitForUiThread();
}

std::vector<std::string> Received(const BackendCase& c) {
    Settle(c);
#ifdef LR_HAVE_JNI
    if (c.name == "Jni") {
        std::string all = bridge::AndroidJavaClass("com.lockedrooms.standin.Wire").CallStatic<std::string>("take");
        std::vector<std::string> lines;
        std::istringstream in(all);
        // A final newline yields no empty last entry, and an empty text yields no lines at all.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
#endif
    return bridge::standins::WireLog::Take();
}

void FireAllListenerCallbacks(const BackendCase& c) {
#ifdef LR_HAVE_JNI
    if (c.name == "Jni") {
        bridge::AndroidJavaClass("com.zell.zlpluginsdk.ZLPluginSDK").CallStatic("FireAllCallbacks");
        return;
    }
#endif
    // Needs an earlier in-process InstallBackend, since g_ads is null until then.
    g_ads->FireAll();
}

bool AnswerDialog(const BackendCase& c, int id, bool submit) {
#ifdef LR_HAVE_JNI
    if (c.name == "Jni") {
        bool open = bridge::AndroidJavaClass("com.orbel.zlnative.dialog.ZLDialogManager").CallStatic<bool>("Answer", id, submit);
        // An answer can set off work on other threads; waiting here lets the caller look at its
        // effects at once.
        Settle(c);
        return open;
    }
#endif
    return bridge::standins::AnswerDesktopDialog(id, submit);
}

}  // namespace bridgetest
