// The Android bridge: Java classes by name, objects, static and instance calls, static fields,
// proxies that implement a Java interface, runnables on Android's UI thread and the current
// activity, over one exchangeable backend (JNI over a real JVM, or in-process C++ stand-ins).
//
//     bridge::AndroidJavaClass sdk("com.zell.zlpluginsdk.ZLPluginSDK");
//     bridge::AndroidJavaObject ads = sdk.CallStatic<bridge::AndroidJavaObject>("InitAds", cfg, 1.0f, proxy);
//     bool ready = ads.Call<bool>("AdsIsReady", std::string("banner"));
//
// Calls are made on the main thread. Errors throw JavaException with what failed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "android/java_value.h"

namespace bridge {

// A Java object held by the bridge (a global reference, or a C++ stand-in).
class JavaObject {
public:
    virtual ~JavaObject() = default;
    virtual std::string ClassName() const = 0;
    virtual JavaValue Call(const std::string& method, const JavaArgs& args, JavaType result) = 0;
    // What the object is, for the wire descriptions of the stand-ins.
    virtual std::string Describe() const { return ClassName(); }
};

// A Java class by name.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    virtual const std::string& Name() const = 0;
    virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args, JavaType result) = 0;
    virtual JavaValue GetStatic(const std::string& field, JavaType type) = 0;
    // A new object through the constructor that fits the arguments.
    virtual JavaRef New(const JavaArgs& args) = 0;
};

// C++ code that answers the calls of a Java interface. Invoke runs on the thread Java calls from.
class AndroidJavaProxy {
public:
    explicit AndroidJavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
    virtual ~AndroidJavaProxy() = default;
    const std::string& JavaInterface() const { return javaInterface_; }
    // One call of the interface; the result is boxed for Java (null for void methods).
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;
    // A proxy that Java may call once only and that the bridge keeps alive until then
    // (a runnable handed over and forgotten by its maker).
    virtual bool OneShot() const { return false; }

private:
    std::string javaInterface_;
};

class JavaBackend {
public:
    virtual ~JavaBackend() = default;
    virtual std::shared_ptr<JavaClass> FindClass(const std::string& name) = 0;
    // The Java object that implements the proxy's interface and forwards to it.
    virtual JavaRef MakeProxy(std::shared_ptr<AndroidJavaProxy> proxy) = 0;
    // The running activity (null when there is none).
    virtual JavaRef CurrentActivity() = 0;

    // The backend every bridge call uses; null removes it.
    static void Install(std::shared_ptr<JavaBackend> backend);
    // Throws JavaException when none is installed.
    static std::shared_ptr<JavaBackend> Current();
    static bool HasCurrent();
};

class AndroidJavaObject;

namespace detail {
JavaValue ObjectValue(const AndroidJavaObject& o);
template <class T>
JavaValue ToValue(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, std::nullptr_t>) return nullptr;
    else if constexpr (std::is_same_v<D, bool>) return v;
    else if constexpr (std::is_same_v<D, int>) return v;
    else if constexpr (std::is_same_v<D, float>) return v;
    else if constexpr (std::is_same_v<D, JavaRef>) return v ? JavaValue(v) : JavaValue(nullptr);
    else if constexpr (std::is_same_v<D, AndroidJavaObject>) return ObjectValue(v);
    else if constexpr (std::is_convertible_v<D, std::string>) return std::string(v);
    else static_assert(sizeof(D) == 0, "not a kind of value the bridge passes");
}
template <class... A>
JavaArgs Pack(A&&... a) {
    JavaArgs args;
    (args.push_back(ToValue(std::forward<A>(a))), ...);
    return args;
}
template <class R>
constexpr JavaType TypeOf();
template <class R>
R FromValue(JavaValue v);
}  // namespace detail

// A Java object: made by a constructor, or answered by a call. Empty when it holds null.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(JavaRef ref) : ref_(std::move(ref)) {}
    template <class... A>
    explicit AndroidJavaObject(const std::string& className, A&&... args)
        : ref_(JavaBackend::Current()->FindClass(className)->New(detail::Pack(std::forward<A>(args)...))) {}

    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const {
        JavaValue v = Self().Call(method, detail::Pack(std::forward<A>(args)...), detail::TypeOf<R>());
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(std::move(v));
    }

    explicit operator bool() const { return ref_ != nullptr; }
    const JavaRef& ref() const { return ref_; }

private:
    JavaObject& Self() const;
    JavaRef ref_;
};

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(const std::string& className) : class_(JavaBackend::Current()->FindClass(className)) {}

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        JavaValue v = class_->CallStatic(method, detail::Pack(std::forward<A>(args)...), detail::TypeOf<R>());
        if constexpr (!std::is_void_v<R>) return detail::FromValue<R>(std::move(v));
    }
    template <class R>
    R GetStatic(const std::string& field) const {
        return detail::FromValue<R>(class_->GetStatic(field, detail::TypeOf<R>()));
    }
    const std::string& Name() const { return class_->Name(); }

private:
    std::shared_ptr<JavaClass> class_;
};

// The Java object of a proxy, to pass as an argument.
AndroidJavaObject MakeJavaProxy(std::shared_ptr<AndroidJavaProxy> proxy);
// A java.lang.Runnable that runs `action` once, on whatever thread Java runs it.
AndroidJavaObject MakeRunnable(std::function<void()> action);
// The running activity (empty when there is none).
AndroidJavaObject CurrentActivity();

// ---- templates ----
namespace detail {
template <class R>
constexpr JavaType TypeOf() {
    if constexpr (std::is_void_v<R>) return JavaType::Void;
    else if constexpr (std::is_same_v<R, bool>) return JavaType::Boolean;
    else if constexpr (std::is_same_v<R, int>) return JavaType::Int;
    else if constexpr (std::is_same_v<R, float>) return JavaType::Float;
    else if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
    else if constexpr (std::is_same_v<R, AndroidJavaObject>) return JavaType::Object;
    else static_assert(sizeof(R) == 0, "not a kind of result the bridge answers");
}
template <class R>
R FromValue(JavaValue v) {
    if constexpr (std::is_same_v<R, AndroidJavaObject>) {
        if (auto* r = std::get_if<JavaRef>(&v)) return AndroidJavaObject(*r);
        if (IsNull(v)) return AndroidJavaObject();
        throw JavaException("the call answered " + DescribeValue(v) + ", not an object");
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (IsNull(v)) return std::string();
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        throw JavaException("the call answered " + DescribeValue(v) + ", not a String");
    } else {
        if (auto* r = std::get_if<R>(&v)) return *r;
        throw JavaException("the call answered " + DescribeValue(v) + ", not " + JavaTypeName(TypeOf<R>()));
    }
}
}  // namespace detail

}  // namespace bridge
