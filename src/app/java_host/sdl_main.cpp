// The game library's entries (libmain.so): SDL's Android activity loads it with
// System.loadLibrary, which calls JNI_OnLoad, and then runs SDL_main on its game thread, a Java
// thread. The game then talks to the plug-ins through the bridge's JNI backend, attached to the
// JVM that loaded the library, with the class loader of the app's classes. The desktop's Java
// launcher (GameLauncher) loads it the same way.
#include <SDL_main.h>
#include <jni.h>

#include <iostream>

#include "android/jni_backend.h"
#include "app/program.h"

namespace {

JavaVM* g_vm = nullptr;
jobject g_appClassLoader = nullptr;  // a global reference: the loader of the bridge's classes

// Where the bridge finds the running activity: SDL's activity on a phone, the launcher that
// stands in for it on the desktop.
bridge::JniConfig ActivitySource() {
#ifdef __ANDROID__
    return {"org.libsdl.app.SDLActivity", "getContext"};
#else
    return {"com.lockedrooms.launcher.GameLauncher", "getContext"};
#endif
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // FindClass here answers through the loader of the class that loads the library: the app's.
    jclass proxy = env->FindClass("com/lockedrooms/bridge/NativeProxy");
    if (!proxy) {
        env->ExceptionClear();
        std::cerr << "lockedrooms: the bridge's Java classes (com.lockedrooms.bridge) are not on the class path\n";
        return JNI_VERSION_1_6;  // SDL_main reports it again and ends
    }
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallObjectMethod(proxy, getLoader);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (loader) g_appClassLoader = env->NewGlobalRef(loader);
    return JNI_VERSION_1_6;
}

int SDL_main(int argc, char* argv[]) {
    std::shared_ptr<bridge::JavaBackend> backend;
    if (g_vm) {
        try {
            backend = bridge::JniBackend::Attach(g_vm, g_appClassLoader, ActivitySource());
        } catch (const bridge::JavaException& e) {
            std::cerr << "lockedrooms: the bridge cannot reach the JVM: " << e.what() << "\n";
            return 2;
        }
    }
    return app::RunProgram(argc, argv, std::move(backend));
}
