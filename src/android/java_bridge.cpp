/*
 * Keeps the one installed backend and turns bridge values into readable text. Proxies, runnables
 * and the activity all come from JavaBackend::Current(), which throws when nothing is installed,
 * so Install has to run first. Current hands out a shared_ptr, so a backend replaced during a call
 * lives until that call lets go of it.
 */
#include "android/java_bridge.h"

#include <charconv>
#include <mutex>
#include <utility>

namespace bridge {
namespace {

std::mutex g_backendMutex;
std::shared_ptr<JavaBackend> g_backend;

class RunnableProxy : public AndroidJavaProxy {
public:
    explicit RunnableProxy(std::function<void()> action) : AndroidJavaProxy("java.lang.Runnable"), action_(std::move(action)) {}
    JavaValue Invoke(const std::string& method, const JavaArgs&) override {
        // An empty action is skipped, since calling an empty std::function throws
        // std::bad_function_call.
        if (method == "run" && action_) action_();
        return nullptr;
    }
    bool OneShot() const override { return true; }

private:
    std::function<void()> action_;
};

}  // namespace

const char* JavaTypeName(JavaType t) {
    switch (t) {
        case JavaType::Void: return "void";
        case JavaType::Boolean: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::Float: return "float";
        case JavaType::String: return "String";
        case JavaType::Object: return "Object";
    }
    return "?";
}

// Null has two forms, the nullptr alternative and a JavaRef that points to nothing. Both count,
// which lets DescribeValue dereference its JavaRef after this has answered false.
bool IsNull(const JavaValue& v) {
    if (std::holds_alternative<std::nullptr_t>(v)) return true;
    if (auto* r = std::get_if<JavaRef>(&v)) return *r == nullptr;
    return false;
}

namespace {

// The shortest text that reads back as the same number, with ".0" on whole numbers, as Java's
// toString writes plain values.
template <class T>
std::string ShortestText(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // to_chars writes 3.0 as "3", which becomes "3.0", while "0.5" and "1e+20" stay as they are.
    // The n in the set catches "nan" and "inf", which must not gain a ".0".
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

}  // namespace

std::string JavaNumberText(double value) { return ShortestText(value); }
// Floats keep their own overload because widening changes the shortest text: 0.1f gives "0.1", but
// as a double it would give "0.10000000149011612".
std::string JavaNumberText(float value) { return ShortestText(value); }

std::string DescribeValue(const JavaValue& v) {
    if (IsNull(v)) return "null";
    if (auto* b = std::get_if<bool>(&v)) return std::string("boolean ") + (*b ? "true" : "false");
    if (auto* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + JavaNumberText(*f);
    if (auto* s = std::get_if<std::string>(&v)) return "java.lang.String \"" + *s + "\"";
    return std::get<JavaRef>(v)->Describe();
}

void JavaBackend::Install(std::shared_ptr<JavaBackend> backend) {
    std::shared_ptr<JavaBackend> previous;
    {
        std::lock_guard lock(g_backendMutex);
        previous = std::exchange(g_backend, std::move(backend));
    }
    // Dropped outside the lock: a backend stops its UI thread as it goes, and an action still
    // running there may be asking for the current backend.
}

std::shared_ptr<JavaBackend> JavaBackend::Current() {
    std::lock_guard lock(g_backendMutex);
    if (!g_backend) throw JavaException("no Android bridge backend is installed");
    return g_backend;
}

bool JavaBackend::HasCurrent() {
    std::lock_guard lock(g_backendMutex);
    return g_backend != nullptr;
}

JavaValue detail::ObjectValue(const AndroidJavaObject& o) {
    if (!o) return nullptr;
    return o.ref();
}

JavaObject& AndroidJavaObject::Self() const {
    if (!ref_) throw JavaException("a method was called on a null Java object");
    return *ref_;
}

AndroidJavaObject MakeJavaProxy(std::shared_ptr<AndroidJavaProxy> proxy) {
    return AndroidJavaObject(JavaBackend::Current()->MakeProxy(std::move(proxy)));
}

AndroidJavaObject MakeRunnable(std::function<void()> action) {
    return MakeJavaProxy(std::make_shared<RunnableProxy>(std::move(action)));
}

AndroidJavaObject CurrentActivity() { return AndroidJavaObject(JavaBackend::Current()->CurrentActivity()); }

}  // namespace bridge
