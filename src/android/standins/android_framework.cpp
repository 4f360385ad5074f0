/*
 * Registers small C++ objects under Java class names, so that bridge calls for strings, doubles,
 * maps, toasts and the activity find something to run. Constructors and static methods go on the
 * backend's classes, while instance methods are attached to each object as it is made. Work passes
 * between threads in two places: runOnUiThread hands a runnable to the backend's UI thread, and a
 * toast's show queues its text for the engine's main thread.
 */
#include "android/standins/android_framework.h"

#include <charconv>

#include "android/standins/wire_log.h"
#include "engine/engine.h"

namespace bridge::standins {
// A value of another type, such as a number or a different object, also gives the empty string
// rather than an exception.
std::string TextOf(const JavaValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* r = std::get_if<JavaRef>(&v))
        if (auto* so = dynamic_cast<StringObject*>(r->get())) return so->text();
    return {};
}

HashMapObject::HashMapObject() : StandInObject("java.util.HashMap") {
    Method("put", {"Object", "Object"}, JavaType::Object, [this](const JavaArgs& a) -> JavaValue {
        std::lock_guard lock(mutex_);
        // The key's description identifies the entry, so putting a key with the same description
        // again replaces both the stored key and the value.
        entries_[DescribeValue(a[0])] = {a[0], a[1]};
        return nullptr;
    });
}

std::string HashMapObject::Describe() const {
    std::lock_guard lock(mutex_);
    std::string s = "java.util.HashMap{";
    bool first = true;
    for (auto& [k, v] : entries_) s += (first ? "" : ", ") + k + "=" + DescribeValue(v.second), first = false;
    return s + "}";
}

// Returns a copy made under the lock, so the caller can walk it while another thread calls put.
std::vector<std::pair<JavaValue, JavaValue>> HashMapObject::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<JavaValue, JavaValue>> out;
    for (auto& [k, v] : entries_) out.push_back(v);
    return out;
}

void RegisterAndroidFramework(InProcessBackend& backend, std::function<void(const std::string&)> showToast) {
    backend.RegisterClass("java.lang.String").Constructor({"String"}, [](const JavaArgs& a) -> JavaRef {
        return std::make_shared<StringObject>(TextOf(a[0]));
    });
    backend.RegisterClass("java.lang.Double").Constructor({"String"}, [](const JavaArgs& a) -> JavaRef {
        std::string text = TextOf(a[0]);
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be consumed: "1.5" passes, while "1.5x" stops at the x and throws,
        // as do an empty text and a number out of range.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            throw JavaException("java.lang.NumberFormatException: For input string: \"" + text + "\"");
        return std::make_shared<DoubleObject>(value);
    });
    backend.RegisterClass("java.util.HashMap").Constructor({"int"}, [](const JavaArgs&) -> JavaRef {
        return std::make_shared<HashMapObject>();
    });

    auto context = std::make_shared<StandInObject>("android.content.Context");
    auto activity = std::make_shared<StandInObject>("android.app.Activity");
    activity->Method("getApplicationContext", {}, JavaType::Object, [context](const JavaArgs&) -> JavaValue { return context; });
    // Weak, because the backend is given the activity below, and a strong pointer back would let
    // the two keep each other alive.
    std::weak_ptr<InProcessBackend> ui = backend.weak_from_this();
    activity->Method("runOnUiThread", {"java.lang.Runnable"}, JavaType::Void, [ui](const JavaArgs& a) -> JavaValue {
        if (IsNull(a[0])) throw JavaException("java.lang.NullPointerException: runOnUiThread(null)");
        auto live = ui.lock();
        if (!live) throw JavaException("the activity has ended");
        // The task holds its own reference, so the runnable lives until the UI thread has run it,
        // even if the caller lets go at once.
        JavaRef runnable = std::get<JavaRef>(a[0]);
        live->RunOnUiThread([runnable] { runnable->Call("run", {}, JavaType::Void); });
        return nullptr;
    });
    backend.SetCurrentActivity(activity);

    // Shared by the makeText handler, each toast and each queued task, so a toast can still be
    // shown whichever of them goes first.
    auto present = std::make_shared<std::function<void(const std::string&)>>(std::move(showToast));
    backend.RegisterClass("android.widget.Toast")
        .Field("LENGTH_SHORT", JavaType::Int, 0)
        .Field("LENGTH_LONG", JavaType::Int, 1)
        .Static("makeText", {"android.content.Context", "String", "int"}, JavaType::Object, [present](const JavaArgs& a) -> JavaValue {
            WireLog::Record("android.widget.Toast", "makeText", a);
            std::string text = TextOf(a[1]);
            auto toast = std::make_shared<StandInObject>("android.widget.Toast");
            toast->Method("show", {}, JavaType::Void, [present, text](const JavaArgs& none) -> JavaValue {
                WireLog::Record("android.widget.Toast", "show", none);
                // The toast is shown on the game's main thread, as everything drawn.
                if (*present && engine::Engine::HasCurrent())
                    engine::Engine::Current().mainThreadQueue().Enqueue([present, text] { (*present)(text); });
                return nullptr;
            });
            return toast;
        });
}

}  // namespace bridge::standins
