// The JNI backend: the bridge over a real JVM. On Android it uses the app's own JVM; on the
// desktop, tests start one embedded JVM for the whole process (a JVM cannot be created twice).
//
// Calls pick the public method, constructor or field by name and by the arguments, as Java's
// own overload rules would (a String fits String, CharSequence or Object; null fits any
// reference type), through reflection, once per call. Class handles are global references,
// loaded through the app's class loader so that any thread may use them. Proxies are
// java.lang.reflect.Proxy objects whose handler (com.lockedrooms.bridge.NativeProxy) answers
// hashCode, equals and toString in Java and forwards every other call to the C++ proxy, on the
// calling Java thread. Native threads that call in are attached to the JVM, and detached when
// they end.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "android/java_bridge.h"

namespace bridge {

struct JniConfig {
    // Where the current activity comes from: a static method taking nothing that answers it
    // (SDL's "org.libsdl.app.SDLActivity" "getContext" on Android). Empty: no activity.
    std::string activityClass;
    std::string activityMethod;
};

class JniBackend : public JavaBackend, public std::enable_shared_from_this<JniBackend> {
public:
    // Over a running JVM; `classLoader` loads the app's classes (null: the system class loader).
    // The bridge's own Java classes must be on its class path.
    static std::shared_ptr<JniBackend> Attach(JavaVM* vm, jobject classLoader, JniConfig config);
    // Starts the process's one embedded JVM with this class path, or answers the one started
    // before. Throws JavaException when the JVM cannot start.
    static std::shared_ptr<JniBackend> EmbeddedJvm(const std::string& classPath, JniConfig config);

    std::shared_ptr<JavaClass> FindClass(const std::string& name) override;
    JavaRef MakeProxy(std::shared_ptr<AndroidJavaProxy> proxy) override;
    JavaRef CurrentActivity() override;

    // The calling thread's JNI environment, attaching the thread when it is not yet attached.
    JNIEnv* Env();

    struct Impl;
    Impl& impl() { return *impl_; }
    ~JniBackend() override;

private:
    explicit JniBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace bridge
