#include "android/in_process_backend.h"

#include "engine/log.h"

namespace bridge {
namespace {

// The Java object of a proxy: calls go straight to the C++ proxy, on the caller's thread.
class ProxyObject : public JavaObject {
public:
    explicit ProxyObject(std::shared_ptr<AndroidJavaProxy> proxy) : proxy_(std::move(proxy)) {}
    std::string ClassName() const override { return proxy_->JavaInterface(); }
    JavaValue Call(const std::string& method, const JavaArgs& args, JavaType) override {
        return proxy_->Invoke(method, args);
    }
    std::string Describe() const override { return "proxy of " + proxy_->JavaInterface(); }

private:
    std::shared_ptr<AndroidJavaProxy> proxy_;
};

std::string Signature(const std::string& method, const JavaArgs& args) {
    std::string s = method + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + DescribeValue(args[i]);
    return s + ")";
}

}  // namespace

// Primitives need the exact alternative: an int is not widened to a "float" parameter, and null
// must not fit one, so the null test comes after those three. Other names are compared with
// ClassName() alone, without looking at supertypes: a proxy of java.lang.Runnable fits
// "java.lang.Runnable" or "Object".
bool FitsParameter(const std::string& param, const JavaValue& value) {
    if (param == "int") return std::holds_alternative<int>(value);
    if (param == "float") return std::holds_alternative<float>(value);
    if (param == "boolean") return std::holds_alternative<bool>(value);
    if (IsNull(value)) return true;
    if (param == "Object") return std::holds_alternative<std::string>(value) || std::holds_alternative<JavaRef>(value);
    if (param == "String") {
        if (std::holds_alternative<std::string>(value)) return true;
        auto* r = std::get_if<JavaRef>(&value);
        return r && (*r)->ClassName() == "java.lang.String";
    }
    auto* r = std::get_if<JavaRef>(&value);
    return r && (*r)->ClassName() == param;
}

// A multimap keeps equal keys in insertion order, so the first overload registered that fits wins;
// a null argument fits both "String" and "Object", and order decides. The result kind is checked
// after the choice, and a mismatch throws without trying later overloads, so overloads cannot
// differ by result alone.
JavaValue Dispatch(const std::string& owner, const std::multimap<std::string, StandInSignature>& methods,
                   const std::string& method, const JavaArgs& args, JavaType result) {
    auto [begin, end] = methods.equal_range(method);
    for (auto it = begin; it != end; ++it) {
        const StandInSignature& sig = it->second;
        if (sig.params.size() != args.size()) continue;
        bool fits = true;
        for (size_t i = 0; i < args.size() && fits; ++i) fits = FitsParameter(sig.params[i], args[i]);
        if (!fits) continue;
        if (sig.result != result)
            throw JavaException(owner + "." + method + " returns " + JavaTypeName(sig.result) + ", not " +
                                JavaTypeName(result));
        return sig.body(args);
    }
    throw JavaException("java.lang.NoSuchMethodError: " + owner + "." + Signature(method, args));
}

JavaValue StandInObject::Call(const std::string& method, const JavaArgs& args, JavaType result) {
    return Dispatch(className_, methods_, method, args, result);
}

StandInObject& StandInObject::Method(const std::string& name, std::vector<std::string> params, JavaType result,
                                     StandInMethod body) {
    methods_.emplace(name, StandInSignature{std::move(params), result, std::move(body)});
    return *this;
}

JavaValue StandInClass::CallStatic(const std::string& method, const JavaArgs& args, JavaType result) {
    return Dispatch(name_, statics_, method, args, result);
}

JavaValue StandInClass::GetStatic(const std::string& field, JavaType type) {
    auto it = fields_.find(field);
    if (it == fields_.end()) throw JavaException("java.lang.NoSuchFieldError: " + name_ + "." + field);
    if (it->second.first != type)
        throw JavaException(name_ + "." + field + " is " + JavaTypeName(it->second.first) + ", not " + JavaTypeName(type));
    return it->second.second;
}

// Constructor files each entry with JavaType::Object and a body that returns a JavaRef, so the
// std::get here finds its alternative.
JavaRef StandInClass::New(const JavaArgs& args) {
    return std::get<JavaRef>(Dispatch(name_, constructors_, "<init>", args, JavaType::Object));
}

StandInClass& StandInClass::Static(const std::string& name, std::vector<std::string> params, JavaType result,
                                   StandInMethod body) {
    statics_.emplace(name, StandInSignature{std::move(params), result, std::move(body)});
    return *this;
}

StandInClass& StandInClass::Field(const std::string& name, JavaType type, JavaValue value) {
    fields_[name] = {type, std::move(value)};
    return *this;
}

StandInClass& StandInClass::Constructor(std::vector<std::string> params, std::function<JavaRef(const JavaArgs&)> make) {
    constructors_.emplace("<init>", StandInSignature{std::move(params), JavaType::Object,
                                                     [make = std::move(make)](const JavaArgs& a) -> JavaValue { return make(a); }});
    return *this;
}

// The thread enters UiLoop at once, so uiThread_ must stay the last member declared: the mutex,
// condition variables, queue and flags it uses are then built first.
InProcessBackend::InProcessBackend() : uiThread_([this] { UiLoop(); }) {}

// The flag is set under the mutex so that UiLoop cannot miss the wake-up between testing its
// condition and sleeping. The join waits for actions still queued, since the loop returns only on
// an empty queue.
InProcessBackend::~InProcessBackend() {
    {
        std::lock_guard lock(uiMutex_);
        uiStop_ = true;
    }
    uiWake_.notify_all();
    uiThread_.join();
}

StandInClass& InProcessBackend::RegisterClass(const std::string& name) {
    std::lock_guard lock(classesMutex_);
    auto& slot = classes_[name];
    slot = std::make_shared<StandInClass>(name);
    return *slot;
}

std::shared_ptr<JavaClass> InProcessBackend::FindClass(const std::string& name) {
    std::lock_guard lock(classesMutex_);
    auto it = classes_.find(name);
    if (it == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + name);
    return it->second;
}

JavaRef InProcessBackend::MakeProxy(std::shared_ptr<AndroidJavaProxy> proxy) {
    if (!proxy) throw JavaException("a null proxy cannot be handed to Java");
    return std::make_shared<ProxyObject>(std::move(proxy));
}

void InProcessBackend::RunOnUiThread(std::function<void()> action) {
    {
        std::lock_guard lock(uiMutex_);
        uiQueue_.push_back(std::move(action));
    }
    uiWake_.notify_all();
}

// An empty queue is not enough, because a running action has already been popped; uiBusy_ covers
// it. An action must not call this itself, as uiBusy_ stays true until it returns.
void InProcessBackend::WaitForUiThread() {
    std::unique_lock lock(uiMutex_);
    uiIdle_.wait(lock, [this] { return uiQueue_.empty() && !uiBusy_; });
}

void InProcessBackend::UiLoop() {
    std::unique_lock lock(uiMutex_);
    for (;;) {
        uiWake_.wait(lock, [this] { return uiStop_ || !uiQueue_.empty(); });
        if (uiQueue_.empty()) return;  // stopping, nothing left
        auto action = std::move(uiQueue_.front());
        uiQueue_.pop_front();
        uiBusy_ = true;
        // Released so that the action can post more through RunOnUiThread, which takes the same
        // non-recursive mutex. uiBusy_ is already true, so a waiter cannot mistake the emptied
        // queue for idleness.
        lock.unlock();
        try {
            action();
        } catch (const std::exception& e) {
            engine::Debug::LogError("android", std::string("an action on the UI thread failed: ") + e.what());
        }
        lock.lock();
        uiBusy_ = false;
        uiIdle_.notify_all();
    }
}

}  // namespace bridge
