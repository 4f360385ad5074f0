// The in-process backend: C++ stand-ins registered under Java class names answer the bridge's
// calls, with Java's argument rules (a String parameter takes a String or null, an int one only
// an int, an Object one any object or null). No JVM runs. Android's UI thread is a thread of
// the backend that runs posted actions in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "android/java_bridge.h"

namespace bridge {

using StandInMethod = std::function<JavaValue(const JavaArgs&)>;

// One method of a stand-in: parameter kinds ("String", "int", "float", "boolean", "Object", or
// a class or interface name) and the declared result.
struct StandInSignature {
    std::vector<std::string> params;
    JavaType result = JavaType::Void;
    StandInMethod body;
};

// Whether Java would pass `value` to a parameter of this kind.
bool FitsParameter(const std::string& param, const JavaValue& value);

// Picks the overload that fits the arguments and checks the result kind; throws JavaException
// naming the class and method otherwise.
JavaValue Dispatch(const std::string& owner, const std::multimap<std::string, StandInSignature>& methods,
                   const std::string& method, const JavaArgs& args, JavaType result);

// A stand-in object: a class name and its instance methods.
class StandInObject : public JavaObject {
public:
    explicit StandInObject(std::string className) : className_(std::move(className)) {}
    std::string ClassName() const override { return className_; }
    JavaValue Call(const std::string& method, const JavaArgs& args, JavaType result) override;
    StandInObject& Method(const std::string& name, std::vector<std::string> params, JavaType result, StandInMethod body);

private:
    std::string className_;
    std::multimap<std::string, StandInSignature> methods_;
};

// A stand-in class: static methods, static fields and constructors.
class StandInClass : public JavaClass {
public:
    explicit StandInClass(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    JavaValue CallStatic(const std::string& method, const JavaArgs& args, JavaType result) override;
    JavaValue GetStatic(const std::string& field, JavaType type) override;
    JavaRef New(const JavaArgs& args) override;

    StandInClass& Static(const std::string& name, std::vector<std::string> params, JavaType result, StandInMethod body);
    StandInClass& Field(const std::string& name, JavaType type, JavaValue value);
    StandInClass& Constructor(std::vector<std::string> params, std::function<JavaRef(const JavaArgs&)> make);

private:
    std::string name_;
    std::multimap<std::string, StandInSignature> statics_;
    std::map<std::string, std::pair<JavaType, JavaValue>> fields_;
    std::multimap<std::string, StandInSignature> constructors_;  // all under "<init>"
};

class InProcessBackend : public JavaBackend, public std::enable_shared_from_this<InProcessBackend> {
public:
    InProcessBackend();
    ~InProcessBackend() override;

    // Adds (or replaces) the stand-in of a class; answers it for further setup.
    StandInClass& RegisterClass(const std::string& name);
    void SetCurrentActivity(JavaRef activity) { activity_ = std::move(activity); }

    std::shared_ptr<JavaClass> FindClass(const std::string& name) override;
    JavaRef MakeProxy(std::shared_ptr<AndroidJavaProxy> proxy) override;
    JavaRef CurrentActivity() override { return activity_; }

    // Runs the action on the backend's UI thread, after the ones posted before it.
    void RunOnUiThread(std::function<void()> action);
    // Waits until every action posted so far has run (tests, and an orderly exit).
    void WaitForUiThread();

private:
    void UiLoop();

    std::mutex classesMutex_;
    std::map<std::string, std::shared_ptr<StandInClass>> classes_;
    JavaRef activity_;

    std::mutex uiMutex_;
    std::condition_variable uiWake_, uiIdle_;
    std::deque<std::function<void()>> uiQueue_;
    bool uiBusy_ = false;
    bool uiStop_ = false;
    std::thread uiThread_;
};

}  // namespace bridge
